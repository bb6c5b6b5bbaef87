/*
 * Turns a vertex and a fragment source into a linked GL program and remembers where its uniforms
 * are. A new program replaces the old one only after it has linked, so a failed rebuild leaves the
 * previous program and its cached locations in use. Building and looking up uniforms need a
 * current GL context.
 */
#include "app/render/shader.h"

#include <vector>

#include "engine/log/log.h"

namespace bl::app {

namespace {

// What the compiler or linker said about a shader or program.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports counts the closing zero. With no log it may be 0, and the single
    // zeroed char then reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint compile(const std::string& name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError("shader '", name, "' (", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 ") did not compile: ", infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader deleted while attached lives on until its program goes, so nothing has to detach it
    // or delete it later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("shader '", name, "' did not link: ", infoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program; kept ones could point at other uniforms in the new
    // program.
    uniforms_.clear();
    return true;
}

GLint Shader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint at = glGetUniformLocation(program_, name);
    // A -1 is cached too, so an unused name is looked up only once.
    uniforms_.emplace(name, at);
    return at;
}

}  // namespace bl::app
