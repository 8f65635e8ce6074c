#pragma once
// A linked GL program built from one shader source for both GL 3.3 core and GL ES 3.0: the
// version line and precision statements come from a small prelude chosen at run time.

#include <string>

#include "platform/render/gl/GlApi.h"

namespace pp::gl {

class Program {
  public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // Compiles and links; false with `error` set when the driver refuses it.
    bool Build(bool es, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace pp::gl
