#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/Mat4.h"

namespace engine::sdl {

// One corner of a flat, blended shape: the UI's quads and text, the
// particles' sprites.
struct SpriteVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Color32 color;
    float u = 0.0f, v = 0.0f;
};

// Collects coloured, optionally textured triangles for one pass and draws
// them in the order added, in as few draw calls as their textures allow.
// The lists keep their storage from frame to frame, so a steady frame
// allocates nothing. Made and used while the context is current.
class SpriteBatch {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init(std::string* error);

    // The 1x1 white texture untextured shapes are drawn with.
    GLuint White() const { return white_; }

    void Begin();
    // Vertices, then triangles as index triples into them (from 0).
    void Add(const SpriteVertex* vertices, std::size_t vertexCount, const int32_t* indices,
             std::size_t indexCount, GLuint texture);
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const SpriteVertex (&corners)[4], GLuint texture);
    // Uploads and draws what was added with `transform` (to clip space);
    // blending and depth state are the caller's.
    void Flush(const Mat4& transform);

    // Draw calls of the last Flush, and the triangles they drew.
    int32_t Batches() const { return lastBatches_; }

  private:
    struct Command {
        GLuint texture = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    GlProgram program_;
    GLint transform_ = -1;
    GLint sampler_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    GLuint white_ = 0;
    std::vector<SpriteVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    int32_t lastBatches_ = 0;
};

}  // namespace engine::sdl
