/*
 * Builds a shader program from two sources, passing the driver's log back as text when a step
 * fails. Compile handles one stage; Build links two of them and replaces the program held so far
 * only once the new one has linked, so a failed rebuild leaves the old one usable.
 */
#include "engine/sdl/GlProgram.h"

#include <vector>

namespace engine::sdl {

namespace {

// Returns 0 on failure, a name OpenGL never gives to a shader, after deleting the failed one.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log; one zeroed
    // byte at least keeps data() a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error != nullptr)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) gl.DeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        gl.DeleteShader(vertex);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // The linked program no longer needs the shader objects. Being attached, they are only marked
    // here and go away with the program, also when linking failed.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error != nullptr) *error = std::string("link: ") + log.data();
        gl.DeleteProgram(program);
        return false;
    }
    if (id_ != 0) gl.DeleteProgram(id_);
    id_ = program;
    return true;
}

// Locations belong to one linked program, so those looked up before another successful Build must
// be fetched again.
GLint GlProgram::Uniform(const char* name) const { return gl.GetUniformLocation(id_, name); }

}  // namespace engine::sdl
