/*
 * Looks up every function listed in Gl.h by its gl-prefixed name. The pointers gather in a local
 * table that is copied to the shared one only when complete, so a failed load leaves that as it
 * was.
 */
#include "engine/sdl/Gl.h"

#include <SDL2/SDL_video.h>

namespace engine::sdl {

GlApi gl;

bool LoadGl(std::string* error) {
    GlApi loaded;
#define TOWER_GL_LOAD(type, name)                                            \
    loaded.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (loaded.name == nullptr) {                                            \
        if (error != nullptr) *error = "the OpenGL driver has no gl" #name;  \
        return false;                                                        \
    }
    TOWER_GL_FUNCTIONS(TOWER_GL_LOAD)
#undef TOWER_GL_LOAD
    gl = loaded;
    return true;
}

}  // namespace engine::sdl
