#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// A burst effect on its object. `kind` names the shape of its bursts among those
// the program registered (ParticleShapes); any other kind draws a plain burst. The
// renderer draws a burst for every Play(); gameplay never reads anything back.
class ParticleSystem : public Component {
  SINKHOLE_COMPONENT(ParticleSystem)
 public:
  std::string kind = "burst";
  int count = 24;
  float duration = 0.6f;
  glm::vec4 color{1.f};
  bool playOnEnable = false;  // for effects that are switched on rather than played

  void Play() { ++playCount_; }
  int playCount() const { return playCount_; }

  void OnEnable() override {
    if (playOnEnable) Play();
  }

  static void Describe(ComponentTypeBuilder<ParticleSystem>& t) {
    t.Field("kind", &ParticleSystem::kind)
        .Field("count", &ParticleSystem::count)
        .Field("duration", &ParticleSystem::duration)
        .Field("color", &ParticleSystem::color)
        .Field("playOnEnable", &ParticleSystem::playOnEnable);
  }

 private:
  int playCount_ = 0;
};

}  // namespace engine
