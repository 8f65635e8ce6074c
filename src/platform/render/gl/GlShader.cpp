/*
 * Compiles a vertex and a fragment source behind a common prelude and links them into one program.
 * Whichever step fails, the GL objects made so far are deleted, the driver's log goes into
 * `error`, and id_ is 0 unless an earlier build set it.
 */
#include "platform/render/gl/GlShader.h"

#include <vector>

namespace pp::gl {
namespace {

const char* Prelude(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

GLuint Compile(GLenum kind, bool es, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the version line before any other code, so the prelude goes first; GL joins the
    // two strings, and the sources carry no version of their own.
    const char* parts[] = {Prelude(es), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A driver may report an empty log; one zeroed character keeps the buffer a valid,
        // terminated string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(bool es, const char* vertexSource, const char* fragmentSource,
                    std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, es, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, es, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace pp::gl
