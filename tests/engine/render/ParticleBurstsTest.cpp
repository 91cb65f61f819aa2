/*
 * Plays particle effects against a hand-fed clock and looks at the bits they draw. Play() carries
 * no time: a burst starts at the time given to the next Update, which Effect::At runs before it
 * collects the instances, so plays and times have to be given in order. The kind picks a
 * registered shape, here a row whose bits appear one by one, or else the plain burst.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/ParticleShapes.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Each Effect has a world and bursts of its own, so two can be played side by side without
// touching each other.
struct Effect {
  engine::World world;
  engine::ParticleSystem* system = nullptr;
  engine::ParticleBursts bursts;

  explicit Effect(const char* kind, const engine::ParticleShapes* shapes = nullptr) {
    bursts.SetShapes(shapes);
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

// A registered shape: a row of bits along x, one a tenth of a second after another.
engine::ParticleShapes RowShapes() {
  engine::ParticleShapes shapes;
  shapes.Register("row", [](const engine::ParticleBurstStart& from, engine::ParticleDice&,
                            const std::function<engine::ParticleBit&(engine::ParticleBit)>& add) {
    for (int i = 0; i < from.count; ++i)
      add({from.at + glm::vec3(0.1f * i, 0.f, 0.f), {}, {}, from.tint, 0.1f, 0.1f * i, from.life, 0.f, 0.f, 0.f});
  });
  return shapes;
}

TEST(ParticleBursts, EachPlayShowsOneBurstThatEndsOnItsOwn) {
  const engine::ParticleShapes shapes = RowShapes();
  for (const char* kind : {"burst", "row", "unregistered"}) {
    SCOPED_TRACE(kind);
    Effect e(kind, &shapes);
    EXPECT_TRUE(e.At(0.0).empty()) << "nothing before a play";
    e.system->Play();
    const auto first = e.At(1.0);
    EXPECT_GE(first.size(), 1u);
    EXPECT_NEAR(first[0].model[3].x, 1.f, 2.f) << "it starts near its object";
    EXPECT_TRUE(e.At(1.05).size() > 0 && e.bursts.burstCount() == 1) << "seen once, started once";
    // Two plays between updates both count: with the first burst, still alive at 1.1, that makes
    // three.
    e.system->Play();
    e.system->Play();
    e.At(1.1);
    EXPECT_EQ(e.bursts.burstCount(), 3u);
    EXPECT_TRUE(e.At(4.0).empty());
    EXPECT_EQ(e.bursts.burstCount(), 0u);
  }
}

TEST(ParticleBursts, AKindDrawsItsRegisteredShapeAndAnyOtherThePlainBurst) {
  const engine::ParticleShapes shapes = RowShapes();
  Effect row("row", &shapes), plain("row");
  row.system->Play();
  plain.system->Play();
  EXPECT_EQ(row.At(0.0).size(), 1u) << "the row's bits come one by one";
  // Bits start at 0, 0.1, 0.2, 0.3 and 0.4, so five are out by 0.45 and the sixth is due at 0.5.
  EXPECT_EQ(row.At(0.45).size(), 5u);
  EXPECT_EQ(plain.At(0.0).size(), 20u) << "without its shape a kind bursts all at once";
}

TEST(ParticleBursts, TheSamePlaysDrawTheSameBits) {
  Effect a("burst"), b("burst");
  a.system->Play();
  b.system->Play();
  const auto x = a.At(0.0), y = b.At(0.0);
  ASSERT_EQ(x.size(), y.size());
  // Compared a while into the burst and for exact equality, so any random choice has to fall the
  // same way in both effects.
  const auto later = a.At(0.2), again = b.At(0.2);
  for (size_t i = 0; i < later.size(); ++i) {
    EXPECT_EQ(later[i].model, again[i].model);
    EXPECT_EQ(later[i].color, again[i].color);
  }
}

TEST(ParticleBursts, AnEffectSwitchedOnPlaysItself) {
  Effect e("burst");
  // Set once the component already exists, so the one play counted comes from switching the object
  // off and on.
  e.system->playOnEnable = true;
  e.system->gameObject().SetActive(false);
  e.system->gameObject().SetActive(true);
  EXPECT_EQ(e.system->playCount(), 1);
}

}  // namespace
