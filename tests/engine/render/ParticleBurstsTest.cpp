#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/ParticleSystem.h"

namespace {

struct Effect {
  engine::World world;
  engine::ParticleSystem* system = nullptr;
  engine::ParticleBursts bursts;

  explicit Effect(const char* kind) {
    engine::GameObject& o = world.CreateObject("Burst");
    o.transform().SetPosition({1, 0, 2});
    system = &o.AddComponent<engine::ParticleSystem>();
    system->kind = kind;
    system->count = 20;
    system->duration = 0.5f;
  }
  std::vector<engine::DrawInstance> At(double now) {
    std::vector<engine::DrawInstance> out;
    bursts.Update({system}, now);
    bursts.AppendInstances(now, out);
    return out;
  }
};

TEST(ParticleBursts, EachPlayShowsOneBurstThatEndsOnItsOwn) {
  for (const char* kind : {"eat", "grow", "fireworks", "starburst", "sparkle", "burst"}) {
    SCOPED_TRACE(kind);
    Effect e(kind);
    EXPECT_TRUE(e.At(0.0).empty()) << "nothing before a play";
    e.system->Play();
    const auto first = e.At(1.0);
    EXPECT_GE(first.size(), 8u);
    EXPECT_NEAR(first[0].model[3].x, 1.f, 2.f) << "it starts near its object";
    EXPECT_TRUE(e.At(1.05).size() > 0 && e.bursts.burstCount() == 1) << "seen once, started once";
    e.system->Play();
    e.system->Play();
    e.At(1.1);
    EXPECT_EQ(e.bursts.burstCount(), 3u);
    EXPECT_TRUE(e.At(4.0).empty());
    EXPECT_EQ(e.bursts.burstCount(), 0u);
  }
}

TEST(ParticleBursts, TheSamePlaysDrawTheSameBits) {
  Effect a("eat"), b("eat");
  a.system->Play();
  b.system->Play();
  const auto x = a.At(0.0), y = b.At(0.0);
  ASSERT_EQ(x.size(), y.size());
  const auto later = a.At(0.2), again = b.At(0.2);
  for (size_t i = 0; i < later.size(); ++i) {
    EXPECT_EQ(later[i].model, again[i].model);
    EXPECT_EQ(later[i].color, again[i].color);
  }
}

TEST(ParticleBursts, AnEffectSwitchedOnPlaysItself) {
  Effect e("fireworks");
  e.system->playOnEnable = true;
  e.system->gameObject().SetActive(false);
  e.system->gameObject().SetActive(true);
  EXPECT_EQ(e.system->playCount(), 1);
}

// The win's confetti: an object in front of the camera and turned like it; its bits spread over
// the whole screen plane (its x-y plane), chips and long streamers, and are gone after its duration.
TEST(ParticleBursts, ConfettiCoversTheScreenPlaneWithChipsAndStreamers) {
  Effect e("confetti");
  e.system->transform().SetPosition({0, 6, 1});
  e.system->transform().SetRotation(glm::quat(glm::radians(glm::vec3(52.f, 0.f, 0.f))));
  e.system->count = 200;
  e.system->duration = 3.f;
  e.At(0.0);
  e.system->Play();
  e.At(0.0);
  const glm::mat4 toLocal = glm::inverse(e.system->transform().localToWorldMatrix());
  glm::vec3 least(1e9f), most(-1e9f);
  int streamers = 0;
  const auto bits = e.At(1.2);
  ASSERT_GT(bits.size(), 150u);
  for (const engine::DrawInstance& bit : bits) {
    const glm::vec3 p = glm::vec3(toLocal * bit.model[3]);
    least = glm::min(least, p);
    most = glm::max(most, p);
    const float a = glm::length(glm::vec3(bit.model[0])), b = glm::length(glm::vec3(bit.model[1]));
    streamers += b > 3.f * a;
  }
  EXPECT_GT(most.x - least.x, 6.f) << "from edge to edge";
  EXPECT_GT(most.y - least.y, 6.f) << "from the bottom corners to above the top";
  EXPECT_LT(most.z - least.z, 3.f) << "in the screen plane, not spread along the view";
  EXPECT_GT(streamers, 20) << "long streamers among the chips";
  EXPECT_TRUE(e.At(4.0).empty()) << "all landed soon after its duration";
}

}  // namespace
