/*
 * Checks the game's particle shapes in two ways: by what they draw and by the exact bits they
 * make. The drawing tests register the shapes, play a particle system and ask the bursts for draw
 * instances at chosen times, so time here is a plain number and no frames run. The last test calls
 * each shape function directly with seeded dice and compares field sums with a stored table. In
 * the drawing tests Update has to follow Play before instances are asked for, since that is where
 * the bursts are handed the system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ParticleShapes.h"

namespace {

// One particle system drawn with the game's shapes.
struct Effect {
  // The bursts are given the address of shapes, so shapes is declared first and is destroyed after
  // them; a copy of this struct would still be tied to the original's shapes.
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
  // Update comes first so that a Play since the last call is taken up at this time and is already
  // part of the instances returned.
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
    // The burst is taken up at 1.0 and lasts 0.5, so these times are its start, its middle and the
    // end of its duration. The instances pile up in one list, which makes the 8 below a total over
    // the three times.
    for (double t : {1.0, 1.2, 1.5}) bursts.AppendInstances(t, shown);
    EXPECT_GE(shown.size(), 8u);
    // Just x is checked: the object stands at x = 1, so bits may lie from -4 to 6.
    for (const auto& bit : shown) EXPECT_NEAR(bit.model[3].x, 1.f, 5.f) << "near its object";
    // 6.0 is five seconds after the start, which leaves bits that outlive the 0.5 s duration ample
    // time to end.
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
  // Taken up at time 0, so the times passed later are also the burst's age.
  e.At(0.0);
  // Undoes the object's place and its 52 degree tilt, so that spread can be measured along the
  // screen's own axes instead of the world's.
  const glm::mat4 toLocal = glm::inverse(e.system->transform().localToWorldMatrix());
  // Starting from the wrong extremes lets the first bit set both bounds.
  glm::vec3 least(1e9f), most(-1e9f);
  int streamers = 0;
  const auto bits = e.At(1.2);
  // Stops here if too few bits are alive, as the spreads below would then say little.
  ASSERT_GT(bits.size(), 150u);
  for (const engine::DrawInstance& bit : bits) {
    const glm::vec3 p = glm::vec3(toLocal * bit.model[3]);
    least = glm::min(least, p);
    most = glm::max(most, p);
    // The first two columns of the model matrix are the bit's own x and y axes, scaled, so their
    // lengths are its width and height. A bit over three times as tall as wide counts as a
    // streamer; the comparison adds 0 or 1.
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

namespace {

// What a shape makes of one start, summed over its bits: a change to any bit's throw, colour,
// size or timing (or to the order the dice are read in) moves one of these.
struct ShapePrint {
  // The field order matters: the expected table and the start value in Print fill this struct by
  // position.
  const char* kind;
  size_t bits;
  glm::vec3 origin, velocity;
  glm::vec4 color;
  float size, delay, life, gravity, drag, spin;
  glm::vec3 stretch, sway;
  float swayRate;
};

// Runs one shape outside the bursts, from a fixed start and a fixed seed, so that two runs read
// the same dice and give the same sums.
ShapePrint Print(const char* kind) {
  engine::ParticleShapes shapes;
  game::AddParticleShapes(shapes);
  const engine::ParticleShape* shape = shapes.Find(kind);
  const engine::ParticleBurstStart from{
      {1.f, 0.5f, -2.f}, glm::quat(glm::radians(glm::vec3(40.f, 20.f, 0.f))), {0.9f, 0.8f, 1.f, 1.f}, 24, 1.3f};
  engine::ParticleDice dice(7);
  std::vector<engine::ParticleBit> bits;
  // The add function below hands out references into this vector. Were it to grow, earlier bits
  // would move and a reference still held by a shape would dangle; 400 is far above the 48 bits of
  // the largest print.
  bits.reserve(400);
  // As the bursts do: each bit gets its tumble from the same dice once the shape has made it.
  const auto add = [&](engine::ParticleBit bit) -> engine::ParticleBit& {
    // The axis is not part of the print, but drawing it moves the dice on, so leaving it out or
    // swapping it with the spin would change the bits that follow.
    bit.spinAxis = dice.OnSphere();
    bit.spin = dice.Uniform(4.f, 12.f);
    // The shape gets the stored bit, not its own copy, so what it changes afterwards still counts
    // in the sums.
    return bits.emplace_back(bit);
  };
  (*shape)(from, dice, add);
  ShapePrint p{kind, bits.size(), {}, {}, {}, 0, 0, 0, 0, 0, 0, {}, {}, 0};
  for (const engine::ParticleBit& b : bits) {
    p.origin += b.origin, p.velocity += b.velocity, p.color += b.color;
    p.size += b.size, p.delay += b.delay, p.life += b.life, p.gravity += b.gravity, p.drag += b.drag;
    p.spin += b.spin, p.stretch += b.stretch, p.sway += b.sway, p.swayRate += b.swayRate;
  }
  return p;
}

}  // namespace

// Every shape as it is: made from one start with one seed, each kind's bits summed field by field.
// (A shape changed on purpose gets its line here anew.)
TEST(ParticleShapes, EachShapeMakesTheSameBitsFromTheSameDice) {
  // The sums can be read back as averages. For eat, an origin x of 24 and z of -48 over 24 bits
  // give 1 and -2, the x and z of the start in Print, and a gravity of 216 gives 9 a bit. Alpha
  // adds up to the number of bits in each row, which means an average of 1.
  const ShapePrint expected[] = {
      {"eat",
       24,
       {24.f, 13.2000027f, -48.f},
       {-2.96777534f, 77.333725f, -4.06851959f},
       {17.7479992f, 15.184f, 15.3999987f, 24.f},
       2.22416091f,
       0.f,
       26.1233463f,
       216.f,
       14.4000034f,
       205.031265f,
       {24.f, 24.f, 24.f},
       {0.f, 0.f, 0.f},
       0.f},
      {"grow",
       24,
       {24.0141258f, 13.4400034f, -47.9766426f},
       {-0.333843708f, 28.8000069f, 0.620142341f},
       {17.0369968f, 15.6960001f, 17.7200012f, 24.f},
       2.03159475f,
       0.f,
       31.1999931f,
       96.f,
       60.f,
       209.784393f,
       {24.f, 24.f, 24.f},
       {0.f, 0.f, 0.f},
       0.f},
      {"fireworks",
       48,
       {76.0024109f, 123.676033f, -43.6341019f},
       {-13.3606319f, 1.34423947f, -2.60286641f},
       {36.5633049f, 28.8486347f, 29.787838f, 48.f},
       4.08818197f,
       14.5599985f,
       41.4546547f,
       96.f,
       86.4000168f,
       369.406128f,
       {48.f, 48.f, 48.f},
       {0.f, 0.f, 0.f},
       0.f},
      {"starburst",
       24,
       {12.2688179f, 14.7954426f, -41.234005f},
       {-1.0910933f, -0.374097884f, 0.0630737543f},
       {22.0090866f, 14.3340168f, 9.37406826f, 24.f},
       2.0892179f,
       7.80000067f,
       23.6614227f,
       36.f,
       52.8000107f,
       212.723892f,
       {24.f, 24.f, 24.f},
       {0.f, 0.f, 0.f},
       0.f},
      {"confetti",
       24,
       {11.0328445f, -23.0106239f, -73.8572845f},
       {85.8231506f, 327.826416f, 261.49588f},
       {14.6249981f, 13.6559992f, 17.3999996f, 24.f},
       3.32743073f,
       4.89283419f,
       27.865572f,
       57.6000137f,
       54.3999939f,
       96.2527924f,
       {21.25f, 35.8000069f, 2.87999916f},
       {6.26102448f, 0.f, -2.27882648f},
       107.903114f},
      {"sparkle",
       24,
       {22.3998299f, 9.76100063f, -48.4593353f},
       {-0.941315591f, 26.1792259f, -0.360187352f},
       {19.6729469f, 18.9819984f, 19.5149994f, 24.f},
       1.61954319f,
       3.40881586f,
       24.1770687f,
       -19.1999989f,
       28.8000069f,
       199.121826f,
       {24.f, 24.f, 24.f},
       {0.f, 0.f, 0.f},
       0.f},
  };
  // The tolerance grows with the value to allow for float rounding in long sums: a wanted 216 may
  // be off by about 0.0217, a wanted 0 by 0.0001.
  const auto near = [](float got, float want, const char* field) {
    EXPECT_NEAR(got, want, 1e-4f * (1.f + std::abs(want))) << field;
  };
  const auto near3 = [&](glm::vec3 got, glm::vec3 want, const char* field) {
    for (int i = 0; i < 3; ++i) near(got[i], want[i], field);
  };
  for (const ShapePrint& want : expected) {
    SCOPED_TRACE(want.kind);
    const ShapePrint got = Print(want.kind);
    // With another number of bits the sums could not be compared usefully, so the test stops here.
    ASSERT_EQ(got.bits, want.bits);
    near3(got.origin, want.origin, "origin");
    near3(got.velocity, want.velocity, "velocity");
    near3(glm::vec3(got.color), glm::vec3(want.color), "color");
    near(got.color.a, want.color.a, "alpha");
    near(got.size, want.size, "size");
    near(got.delay, want.delay, "delay");
    near(got.life, want.life, "life");
    near(got.gravity, want.gravity, "gravity");
    near(got.drag, want.drag, "drag");
    near(got.spin, want.spin, "spin");
    near3(got.stretch, want.stretch, "stretch");
    near3(got.sway, want.sway, "sway");
    near(got.swayRate, want.swayRate, "sway rate");
  }
}
