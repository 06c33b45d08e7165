#pragma once

#include <string>

#include "engine/sdl/Gl.h"

namespace engine::sdl {

// A linked shader program; deletes it when it goes. Made while the context
// is current, destroyed before the context is.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two stages; false with the driver's log in
    // `error` when either fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);

    GLuint Id() const { return id_; }
    // -1 for a uniform the program does not use.
    GLint Uniform(const char* name) const;

  private:
    GLuint id_ = 0;
};

}  // namespace engine::sdl
