#include "engine/render/detail/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/Gl.h"

namespace engine {

namespace {

// A square texture of `size` texels, filtered linearly and clamped at its edges; left bound.
GLuint LinearClampedTexture(int size, GLint internalFormat, GLenum format, GLenum type) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size, size, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

ShadowMap::ShadowMap(int size, bool floorCoverage) : size_(size) {
  // Linear filtering on a compared depth texture gives a 2x2 soft test per tap.
  texture_ = LinearClampedTexture(size, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (floorCoverage) coverage_ = LinearClampedTexture(size, GL_R8, GL_RED, GL_UNSIGNED_BYTE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  if (coverage_) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, coverage_, 0);
  const GLenum drawn = coverage_ ? GL_COLOR_ATTACHMENT0 : GL_NONE;
  glDrawBuffers(1, &drawn);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Left bound, the compared depth texture would sit on a unit a plain sampler reads (a draw error in WebGL).
  glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  glDeleteTextures(1, &coverage_);
}

glm::mat4 ShadowMap::LightViewProjection(const glm::vec3& toSun, const glm::vec3& min, const glm::vec3& max,
                                         float* span) {
  const glm::vec3 dir = glm::normalize(toSun);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 lo = glm::floor(min), hi = glm::ceil(max);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  const float reach = glm::length(hi - lo) * 0.5f + 1.f;
  const glm::mat4 view = glm::lookAt(centre + dir * reach, centre, up);
  glm::vec3 a(1e30f), b(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.f));
    a = glm::min(a, v);
    b = glm::max(b, v);
  }
  if (span) *span = std::max(b.x - a.x, b.y - a.y);
  // Receivers lie beyond the casters (further from the sun): keep room behind them.
  return glm::ortho(a.x, b.x, a.y, b.y, -b.z - 0.5f, -a.z + 4.f) * view;
}

void ShadowMap::BeginDepthPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (coverage_) {
    const float open[4] = {1.f, 1.f, 1.f, 1.f};
    glClearBufferfv(GL_COLOR, 0, open);
  }
}

void ShadowMap::BindCoverage(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, coverage_);
  glActiveTexture(GL_TEXTURE0);
}

void ShadowMap::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);  // every other texture is bound on unit 0
}

}  // namespace engine
