#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ParticleShapes.h"

namespace {

// One particle system drawn with the game's shapes.
struct Effect {
  engine::World world;
  engine::ParticleShapes shapes;
  engine::ParticleSystem* system = nullptr;
  engine::ParticleBursts bursts;

  explicit Effect(const char* kind) {
    game::AddParticleShapes(shapes);
    bursts.SetShapes(&shapes);
    system = &world.CreateObject("Burst").AddComponent<engine::ParticleSystem>();
    system->kind = kind;
  }
  std::vector<engine::DrawInstance> At(double now) {
    std::vector<engine::DrawInstance> out;
    bursts.Update({system}, now);
    bursts.AppendInstances(now, out);
    return out;
  }
};

// Every effect the content names bursts near its object, shows something, and ends on its own.
TEST(ParticleShapes, EveryGameEffectBurstsNearItsObjectAndEnds) {
  engine::ParticleShapes shapes;
  game::AddParticleShapes(shapes);
  for (const char* kind : {"eat", "grow", "fireworks", "starburst", "confetti", "sparkle"}) {
    SCOPED_TRACE(kind);
    ASSERT_NE(shapes.Find(kind), nullptr);
    engine::World world;
    engine::GameObject& o = world.CreateObject("Burst");
    o.transform().SetPosition({1, 0, 2});
    auto& system = o.AddComponent<engine::ParticleSystem>();
    system.kind = kind;
    system.count = 20;
    system.duration = 0.5f;
    engine::ParticleBursts bursts;
    bursts.SetShapes(&shapes);
    system.Play();
    std::vector<engine::DrawInstance> shown;
    bursts.Update({&system}, 1.0);
    for (double t : {1.0, 1.2, 1.5}) bursts.AppendInstances(t, shown);
    EXPECT_GE(shown.size(), 8u);
    for (const auto& bit : shown) EXPECT_NEAR(bit.model[3].x, 1.f, 5.f) << "near its object";
    bursts.Update({&system}, 6.0);
    EXPECT_EQ(bursts.burstCount(), 0u);
  }
}

// The win's confetti: an object in front of the camera and turned like it; its bits spread over
// the whole screen plane (its x-y plane), chips and long streamers, and are gone after its duration.
TEST(ParticleShapes, ConfettiCoversTheScreenPlaneWithChipsAndStreamers) {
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
