#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/sdl/Gl.h"

namespace engine::sdl {

// The pictures the UI's images and raw images name (Image::sprite,
// RawImage::texture), by name. A name with no picture here draws as a
// plain quad in the graphic's colour. Lives inside the frame renderer.
class TextureLibrary {
  public:
    TextureLibrary() = default;
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Adds or replaces the picture `name`: `rgba` holds width x height
    // pixels of four bytes, rows from the top.
    void Set(const std::string& name, int width, int height, const uint8_t* rgba);
    // 0 when there is none; an empty name has none.
    GLuint Find(const std::string& name) const;

  private:
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine::sdl
