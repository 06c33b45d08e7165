/*
 * Owns one GL texture per picture name, filled by Set, looked up by Find and deleted with the
 * library.
 */
#include "engine/sdl/TextureLibrary.h"

namespace engine::sdl {

TextureLibrary::~TextureLibrary() {
    for (auto& [name, texture] : textures_) gl.DeleteTextures(1, &texture);
}

void TextureLibrary::Set(const std::string& name, int width, int height, const uint8_t* rgba) {
    // A new name starts at 0 and gets an id; a known name keeps its id, so ids already handed out
    // by Find show the new picture.
    GLuint& texture = textures_[name];
    if (texture == 0) gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Rows are read as tightly packed; the GL default of 4 is put back afterwards.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint TextureLibrary::Find(const std::string& name) const {
    if (name.empty()) return 0;
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second : 0;
}

}  // namespace engine::sdl
