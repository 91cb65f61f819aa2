#pragma once
#include <glm/glm.hpp>

namespace engine {

// The depth of the scene as the sun sees it, for shadows.
class ShadowMap {
 public:
  // With `floorCoverage` a colour attachment beside the depth holds, per texel, 0 where a
  // caster stands between the floor and the sun and 1 elsewhere (the pass writes it).
  explicit ShadowMap(int size, bool floorCoverage = false);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // An orthographic view along the sun's rays that holds the box `min`..`max`
  // (the shadow casters), snapped to whole units so a steady scene gets a steady shadow.
  // `span` receives the wider side of the view in world units.
  static glm::mat4 LightViewProjection(const glm::vec3& toSun, const glm::vec3& min, const glm::vec3& max,
                                       float* span = nullptr);

  // Binds the map for drawing depth into it and clears it.
  void BeginDepthPass() const;
  void BindTexture(int unit) const;
  void BindCoverage(int unit) const;
  int size() const { return size_; }

 private:
  int size_;
  unsigned int texture_ = 0, coverage_ = 0, framebuffer_ = 0;
};

}  // namespace engine
