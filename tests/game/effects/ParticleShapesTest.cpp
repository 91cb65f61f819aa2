#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ParticleShapes.h"

namespace {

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

}  // namespace
