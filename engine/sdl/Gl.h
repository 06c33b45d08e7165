/*
 * Turns a single list of names into the table of OpenGL function pointers, and lets the loader
 * walk the same list, so the two cannot drift apart. Each row pairs a pointer type from
 * glcorearb.h with the function's name without its gl prefix. Callers write gl.Clear(...) where
 * plain OpenGL has glClear(...). LoadGl has to succeed first, because until then the pointers are
 * null and calling through one is undefined behaviour. A new function needs just one more row, but
 * that row also makes it mandatory: LoadGl fails on a driver that does not offer it.
 */
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace engine::sdl {

// The OpenGL 3.3 core entry points the backend uses, fetched from the
// driver through SDL once a context is current (LoadGl), so the backend
// links no GL library of its own. One table per process: every context the
// backend makes comes from the same driver.
#define TOWER_GL_FUNCTIONS(X)                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                             \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVIEWPORTPROC, Viewport)

// Holds one pointer per row of the list and nothing else, so it can be copied as a plain value;
// LoadGl relies on that to fill a local table and then assign it whole. The null defaults matter
// to a table that has not been loaded: its entries are known to be null rather than indeterminate.
struct GlApi {
// The row X(PFNGLCLEARPROC, Clear) becomes the member PFNGLCLEARPROC Clear = nullptr; the loader
// pastes the same name after "gl" to ask for glClear, so a name in the list must match OpenGL's
// spelling exactly, capitals included.
#define TOWER_GL_MEMBER(type, name) type name = nullptr;
    TOWER_GL_FUNCTIONS(TOWER_GL_MEMBER)
#undef TOWER_GL_MEMBER
};

// The table; empty until LoadGl succeeded.
extern GlApi gl;

// Fills the table from the current context's driver. False, with the
// missing entry point named in `error`, when the driver lacks one.
bool LoadGl(std::string* error);

}  // namespace engine::sdl
