#pragma once

#include <cstddef>

// OpenGL ES 3.0, the same API a phone gives; Mesa provides it on Linux desktops.
#include <GLES3/gl3.h>

namespace bl::app {

// Points a vertex attribute of the bound vertex array at the bound buffer: `count` values of
// `type` at `offset` in each `stride` bytes, advancing per instance when `perInstance`. Bytes
// are read as 0..1.
inline void vertexAttribute(GLuint location, GLint count, GLenum type, std::size_t stride,
                            std::size_t offset, bool perInstance = false) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

}  // namespace bl::app
