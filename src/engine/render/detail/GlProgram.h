#pragma once
#include <map>
#include <string>

namespace engine {

// A linked GLSL program with its uniform locations looked up once each.
// Needs a current GL context; compile or link errors throw std::runtime_error.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Uniform(const char* name);  // -1 when the program has no such uniform

 private:
  unsigned int program_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace engine
