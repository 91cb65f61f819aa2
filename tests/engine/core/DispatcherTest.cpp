#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"

namespace {

struct Delivery {
  std::string name;
  uint64_t frame;
  double clock;
  bool operator==(const Delivery&) const = default;
};

// Posts results from inside its Update in one chosen frame, as an SDK answering a call would.
class Caller : public engine::Component {
  SINKHOLE_COMPONENT(Caller)
 public:
  uint64_t postInFrame = 3;
  std::vector<std::pair<std::string, double>> posts;  // name, delay
  std::vector<Delivery>* log = nullptr;
  bool inUpdate = false;

  void Update() override {
    if (world().time().frameCount != postInFrame) return;
    inUpdate = true;
    for (const auto& [name, delay] : posts)
      world().services().dispatcher.Post(delay, [this, name = name] { Deliver(name); });
    inUpdate = false;
  }
  void Deliver(const std::string& name) {
    EXPECT_FALSE(inUpdate) << name << " arrived inside the call that caused it";
    log->push_back({name, world().time().frameCount, world().time().unscaledTime});
  }
  static void Describe(engine::ComponentTypeBuilder<Caller>&) {}
};

class DispatcherTest : public ::testing::Test {
 protected:
  Caller& MakeCaller(std::vector<std::pair<std::string, double>> posts) {
    auto& caller = w.world->CreateObject("Caller").AddComponent<Caller>();
    caller.posts = std::move(posts);
    caller.log = &log;
    return caller;
  }

  testutil::TestWorld w;
  std::vector<Delivery> log;
};

TEST_F(DispatcherTest, ResultsArriveAtTheFirstFrameAtOrAfterTheirTimeInPostingOrder) {
  // Posted in frame 3 (clock 0.05): 0 is due at once but waits for frame 4;
  // 0.5 is due at clock 0.55, first reached by frame 33.
  MakeCaller({{"now", 0.0}, {"half-a", 0.5}, {"half-b", 0.5}});
  w.Frames(40);
  EXPECT_EQ(log, (std::vector<Delivery>{{"now", 4, 4 / 60.0}, {"half-a", 33, 33 / 60.0}, {"half-b", 33, 33 / 60.0}}));
  EXPECT_EQ(w.services.dispatcher.pending(), 0u);
}

TEST_F(DispatcherTest, DeliveryGoesOnWhilePausedAndAResultPostedOnDeliveryWaitsAFrame) {
  Caller& caller = MakeCaller({{"paused", 0.2}});
  w.Frames(2);
  w.world->time().timeScale = 0.f;  // a full-screen ad pauses the game; the SDK still answers
  w.Frames(30);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].frame, 3u + 12u);  // clock 0.05 + 0.2
  // A result delivered in a frame is seen by that frame's Update: posting again from the
  // delivery with delay 0 lands in the next frame, never in the same one.
  log.clear();
  caller.postInFrame = 100;
  w.services.dispatcher.Post(0.0, [&] {
    log.push_back({"first", w.world->time().frameCount, 0});
    w.services.dispatcher.Post(0.0, [&] { log.push_back({"second", w.world->time().frameCount, 0}); });
  });
  const uint64_t next = w.nextFrame();
  w.Frames(2);
  EXPECT_EQ(log, (std::vector<Delivery>{{"first", next, 0}, {"second", next + 1, 0}}));
}

}  // namespace
