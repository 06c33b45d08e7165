/*
 * Gathers triangles into one vertex list and one index list, then draws them in a single pass. The
 * order is Init once, then for each pass Begin, some Add or AddQuad calls, and Flush. Add records
 * a command per run of equal textures, and Flush uploads both lists and turns each command into
 * one draw call. Commands hold only texture ids, so a texture must stay alive until Flush has
 * drawn it.
 */
#include "engine/sdl/SpriteBatch.h"

#include <cstddef>

namespace engine::sdl {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// Grows the buffer bound at `target` when the data no longer fits (with
// room to spare, so a growing UI does not reallocate every frame), else
// writes it in place.
void Stream(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (bytes > capacity) {
        // With a capacity of 800, an upload of 1000 bytes reserves 2000, so a later one of 1500 is
        // written without a new allocation.
        capacity = bytes * 2;
        gl.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Ids start at 0 and are tested one by one, so a batch whose Init failed or never ran makes no GL
// call here.
SpriteBatch::~SpriteBatch() {
    if (vertexBuffer_ != 0) gl.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) gl.DeleteBuffers(1, &indexBuffer_);
    if (vertexArray_ != 0) gl.DeleteVertexArrays(1, &vertexArray_);
    if (white_ != 0) gl.DeleteTextures(1, &white_);
}

// Builds the program first; on failure no buffer or texture has been made yet, and the caller gets
// the reason from Build.
bool SpriteBatch::Init(std::string* error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    transform_ = program_.Uniform("uTransform");
    sampler_ = program_.Uniform("uTexture");

    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding while it is bound, which is why Flush can reach the
    // index buffer without binding it again.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(SpriteVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(SpriteVertex, x)));
    gl.EnableVertexAttribArray(1);
    // GL_TRUE scales the colour bytes to 0..1 for the shader, so 255 arrives as 1.0. The attribute
    // numbers match the layout locations in the vertex shader.
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    gl.BindVertexArray(0);

    // White times the vertex colour leaves that colour as it is, so untextured shapes can share
    // the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and a texture with only level 0 would then
    // count as incomplete, so a filter without mipmaps is set.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Starts a new pass. Flush leaves the lists filled, so without this call the previous pass's
// shapes would be drawn again.
void SpriteBatch::Begin() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void SpriteBatch::Add(const SpriteVertex* vertices, std::size_t vertexCount, const int32_t* indices,
                      std::size_t indexCount, GLuint texture) {
    if (vertexCount == 0 || indexCount == 0) return;
    // Callers count their indices from 0, so each one is moved by the number of vertices already
    // held. After one quad the base is 4, and the next quad's 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    const std::size_t firstIndex = indices_.size();
    for (std::size_t i = 0; i < indexCount; ++i) {
        // A graphic's own mesh may name a vertex it lacks; such a triangle
        // would read another shape's corner, so it points at its first.
        const int32_t index = indices[i];
        const bool valid = index >= 0 && static_cast<std::size_t>(index) < vertexCount;
        indices_.push_back(base + (valid ? static_cast<uint32_t>(index) : 0u));
    }
    // Only the last command can grow. Joining an earlier one with the same texture would change
    // the drawing order, which blending depends on: textures 5, 5, 7, 5 give three commands, not
    // two.
    if (!commands_.empty() && commands_.back().texture == texture) {
        commands_.back().indexCount += indexCount;
    } else {
        commands_.push_back({texture, firstIndex, indexCount});
    }
}

void SpriteBatch::AddQuad(const SpriteVertex (&corners)[4], GLuint texture) {
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must go round
    // the quad in order.
    static constexpr int32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    Add(corners, 4, kQuad, 6, texture);
}

void SpriteBatch::Flush(const Mat4& transform) {
    // Reset before the early return, so an empty pass reports no draw calls.
    lastBatches_ = 0;
    if (commands_.empty()) return;
    gl.UseProgram(program_.Id());
    gl.UniformMatrix4fv(transform_, 1, GL_FALSE, transform.Data());
    gl.Uniform1i(sampler_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vertexArray_);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, and
    // Stream writes to whatever is bound at its target.
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    Stream(GL_ARRAY_BUFFER, vertexCapacity_, vertices_.data(),
           vertices_.size() * sizeof(SpriteVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices_.data(),
           indices_.size() * sizeof(uint32_t));
    for (const Command& command : commands_) {
        gl.BindTexture(GL_TEXTURE_2D, command.texture);
        // The last argument is an offset in bytes into the bound index buffer: a command starting
        // at index 6 begins at byte 24.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(command.firstIndex * sizeof(uint32_t)));
        ++lastBatches_;
    }
    gl.BindVertexArray(0);
}

}  // namespace engine::sdl
