#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// A burst effect on its object. `kind` picks the look ("eat", "grow", "fireworks", ...).
class ParticleSystem : public Component {
  SINKHOLE_COMPONENT(ParticleSystem)
 public:
  std::string kind = "burst";
  int count = 24;
  float duration = 0.6f;
  glm::vec4 color{1.f};

  void Play() {
    ++playCount_;
    playStartedAt_ = -1.0;  // the renderer stamps the start time when it first sees the play
  }
  int playCount() const { return playCount_; }
  double playStartedAt_ = -1.0;

  static void Describe(ComponentTypeBuilder<ParticleSystem>& t) {
    t.Field("kind", &ParticleSystem::kind)
        .Field("count", &ParticleSystem::count)
        .Field("duration", &ParticleSystem::duration)
        .Field("color", &ParticleSystem::color);
  }

 private:
  int playCount_ = 0;
};

}  // namespace engine
