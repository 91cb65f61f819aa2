/*
 * Checks the timing and kind of haptic pulses from a VibrationManager, both single and looping,
 * and how sounds, the stored setting and a second manager affect a running loop. Tests request a
 * vibration, run frames at 1/60 s each and collect the pulses with Take. Kind and loop state are
 * shared by all requests to one manager, so a later request also changes loops already running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"

namespace {

class VibrationManagerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Boot();
    Frames(1);
  }
  // The pulses recorded since the last call: their presets and clock times.
  struct Pulses {
    std::vector<std::string> presets;
    std::vector<double> times;
  };
  Pulses Take() {
    Pulses p;
    for (const auto& r : Records("haptic")) {
      p.presets.push_back(r["preset"]);
      p.times.push_back(r["t"]);
    }
    // Drops records of every type, not just the pulses, so the next Take starts from this moment.
    records.clear();
    return p;
  }
  // True for an empty list as well, so callers check the number of pulses separately.
  static bool All(const Pulses& p, const std::string& preset) {
    for (const auto& s : p.presets)
      if (s != preset) return false;
    return true;
  }
};

TEST_F(VibrationManagerTest, LoopPulsesEveryGapUntilStopped) {
  vibration->Vibrate(game::VibrationType::vibType::success, true);
  Frames(60);
  const Pulses looping = Take();
  // A gap of 0.08 s lasts five frames, so 60 frames hold about 12 pulses; 10 leaves some slack.
  ASSERT_GE(looping.presets.size(), 10u);
  EXPECT_TRUE(All(looping, "success"));
  for (size_t i = 1; i < looping.times.size(); ++i) {
    const double gap = looping.times[i] - looping.times[i - 1];
    EXPECT_GE(gap, 0.08 - 1e-3);
    EXPECT_LE(gap, 0.08 + 1.0 / 60 + 1e-3);  // a wait ends at the first frame past it
  }
  vibration->StopVibration();
  Frames(60);
  EXPECT_LE(Take().presets.size(), 1u);  // the pulse already waiting, then no more
}

TEST_F(VibrationManagerTest, ASecondLoopChangesTheKindAndRunsAlongside) {
  vibration->Vibrate(game::VibrationType::vibType::success, true);
  Frames(30);
  const size_t single = Take().presets.size();
  vibration->Vibrate(game::VibrationType::vibType::warning, true);
  Frames(30);
  const Pulses both = Take();
  EXPECT_TRUE(All(both, "warning"));  // the kind is read at each pulse
  // One loop gives about 6 pulses in 30 frames and two give about 12. The 1 taken off allows for a
  // pulse that falls just outside the window.
  EXPECT_GE(both.presets.size(), 2 * single - 1);
}

TEST_F(VibrationManagerTest, SoundWithHapticsEndsALoopWithRigidPulses) {
  vibration->Vibrate(game::VibrationType::vibType::failure, true);
  Frames(12);
  Take();
  sound->PlayClip(sound->blockPop, true, 1.f);
  Frames(60);
  const Pulses after = Take();
  // The loop's waiting pulse turns rigid and is its last; the sound brings its own.
  EXPECT_EQ(after.presets, (std::vector<std::string>{"rigid", "rigid"}));
}

TEST_F(VibrationManagerTest, SwitchingVibrationOffEndsALoopForGood) {
  vibration->Vibrate(game::VibrationType::vibType::selection, true);
  Frames(12);
  settings->SetInt("vibrations", 1);
  // No frame has run since the setting changed, so this discards only pulses from before it.
  Take();
  Frames(30);
  settings->SetInt("vibrations", 0);
  Frames(30);
  EXPECT_TRUE(Take().presets.empty());
}

TEST_F(VibrationManagerTest, EachKindRequestsItsPresetWithoutFallbackOrRumble) {
  using V = game::VibrationType::vibType;
  const std::pair<V, const char*> kinds[] = {{V::rigid, "rigid"},
                                             {V::success, "success"},
                                             {V::selection, "selection"},
                                             {V::failure, "failure"},
                                             {V::warning, "warning"}};
  for (const auto& [kind, preset] : kinds) {
    vibration->Vibrate(kind, false);
    // Ten frames are 0.167 s, twice the gap, so each single pulse is out before the next kind is
    // requested.
    Frames(10);
    EXPECT_EQ(Take().presets, std::vector<std::string>{preset});
    EXPECT_FALSE(haptics.lastRequest().fallbackToVibrate);
    EXPECT_FALSE(haptics.lastRequest().controllerRumble);
  }
}

TEST_F(VibrationManagerTest, ALaterManagerGivesWayToTheLiveOne) {
  engine::Ref<game::VibrationManager> second =
      &world->CreateObject("VibrationManager (2)").AddComponent<game::VibrationManager>();
  Frames(1);
  EXPECT_EQ(game::VibrationManager::Instance.get(), vibration);
  EXPECT_FALSE(second);  // it destroyed its own object
  Boot();                // the next scene's manager takes over
  // Boot has replaced the vibration pointer, so this compares with the new world's manager. A
  // leftover Instance from the old world would have made the new one give way.
  EXPECT_EQ(game::VibrationManager::Instance.get(), vibration);
  EXPECT_FALSE(vibration->isDestroyed());
}

}  // namespace
