#pragma once

#include <map>
#include <string>

#include "app/render/gl.h"

namespace bl::app {

// A linked GLSL ES 3.00 program and its uniform locations.
class Shader {
  public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; false (with the compiler's message in the log) when it fails.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not use.
    GLint uniform(const char* name);

  private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace bl::app
