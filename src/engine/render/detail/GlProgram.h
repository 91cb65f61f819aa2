#pragma once
#include <map>
#include <memory>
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

// A program compiled and linked the first time it is used. A software rasteriser holds memory for
// each program it links, as long as the program lives, so one a run may never draw with (the bare
// draw's, or the shadow pass's that the floor's coverage replaces) is not made up front.
class LazyGlProgram {
 public:
  LazyGlProgram(std::string vertexSource, std::string fragmentSource);
  GlProgram& get();  // makes it on the first call; its errors throw as GlProgram's do
  bool made() const { return program_ != nullptr; }

 private:
  std::string vertexSource_, fragmentSource_;
  std::unique_ptr<GlProgram> program_;
};

}  // namespace engine
