/*
 * Builds GLSL programs from source text and hands out their uniform locations. A GlProgram
 * compiles both stages and links them at construction, throwing with the driver's log on failure,
 * and then answers Uniform from a cache that fills as names are asked for. LazyGlProgram keeps the
 * two sources and puts that work off until get is first called, so a GL context must be current by
 * then.
 */
#include "engine/render/detail/GlProgram.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/render/detail/Gl.h"

namespace engine {

namespace {

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  SetShaderSource(shader, source);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One zeroed byte more than the reported length, so the text is terminated even when the log
    // is empty.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // A constructor that throws never reaches the destructor, so the program has to be deleted
    // here.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader program does not link: ") + log.data());
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) {
  if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  const int location = glGetUniformLocation(program_, name);
  // A location of -1 is kept too, so an absent name is not looked up again.
  uniforms_.emplace(name, location);
  return location;
}

LazyGlProgram::LazyGlProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

GlProgram& LazyGlProgram::get() {
  // If construction throws, program_ stays null and the next call tries again.
  if (!program_) program_ = std::make_unique<GlProgram>(vertexSource_.c_str(), fragmentSource_.c_str());
  return *program_;
}

}  // namespace engine
