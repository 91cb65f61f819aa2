/*
 * Drives a SoundManagerQuorin through the fixture's scene and checks which source plays, what is
 * recorded, and how the stored settings steer sound, pulses, music and the toggle faces. Most
 * tests walk a table of cases and call Boot for each, which builds a new world, empties the
 * records and reopens the settings from the same folder. Settings therefore carry over from case
 * to case unless a test overwrites them or asks for a fresh install. In the store 0 means on and
 * any other tested value means off.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/settings/Prefs.h"

namespace {

using SoundManagerTest = SoundFixture;

TEST_F(SoundManagerTest, PoolCursorMovesOnlyPastABusySource) {
  struct Step {
    int waitFrames;
    bool longClip;  // 1.2 s, still playing at the next step; else 0.06 s, over within a few frames
    int source;     // the pool entry that plays it
    // The value of curAudNum after the sound. It can reach the pool size: with three sources all
    // busy, the fourth sound moves it from 2 to 3, and 3 stands for source 0 again.
    int cursor;
  };
  struct Case {
    const char* what;
    int pool;
    std::vector<Step> steps;
  } cases[] = {
      {"three busy sources: the fourth sound goes to the one after the cursor",
       3,
       {{0, true, 0, 0}, {0, true, 1, 1}, {0, true, 2, 2}, {0, true, 0, 3}}},
      {"quiet: one source serves every sound", 3, {{0, false, 0, 0}, {30, false, 0, 0}, {30, false, 0, 0}}},
      {"the cursor moves once, onto a busy source too", 2, {{0, true, 0, 0}, {0, true, 1, 1}, {0, false, 0, 2}}},
  };
  for (const Case& c : cases) {
    Boot({.pool = c.pool});
    Frames(1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Waiting 0 frames leaves the previous clip running, so its source is busy. Waiting 30
      // frames is half a second, far longer than the 0.06 s click, so the source is free and the
      // cursor stays.
      Frames(s.waitFrames);
      sound->PlayClip(s.longClip ? sound->winClip : sound->uiClick, false, 1.f);
      EXPECT_EQ(sound->audiosource.get(), pool[s.source]) << c.what << ", step " << i;
      EXPECT_EQ(sound->curAudNum, s.cursor) << c.what << ", step " << i;
      EXPECT_TRUE(pool[s.source]->isPlaying()) << c.what << ", step " << i;
    }
    EXPECT_EQ(Records("sound").size(), c.steps.size()) << c.what;
  }
}

TEST_F(SoundManagerTest, SoundAndPulseAreIndependentHalves) {
  struct Case {
    const char* what;
    int sounds, vibrations;
    bool isVibrate = true;
    bool vibrationOffDuringGap = false;
    bool vibrationManager = true;
    bool sound, pulse;
  } cases[] = {
      {"both on", 0, 0, true, false, true, true, true},
      {"sound off: the pulse still comes", 1, 0, true, false, true, false, true},
      {"a stored 2 is off too", 2, 0, true, false, true, false, true},
      {"vibration off: the sound still plays", 0, 1, true, false, true, true, false},
      {"vibration switched off during the gap", 0, 0, true, true, true, true, false},
      {"no pulse asked for", 0, 0, false, false, true, true, false},
      {"no vibration manager in the scene", 0, 0, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    Boot({.vibrationManager = c.vibrationManager});
    // Written after Boot, because Boot replaces the settings store. Both keys are set in each
    // case, since the previous case's values are still on disk.
    settings->SetInt("sounds", c.sounds);
    settings->SetInt("vibrations", c.vibrations);
    Frames(1);
    sound->PlayClip(sound->winClip, c.isVibrate, 0.7f);
    Frames(2);
    // Two frames after the call the clock is at 2/60 = 0.033 s, inside the 0.08 s gap. No pulse
    // may follow, so the setting has to be looked at when the gap ends and not just at the call.
    if (c.vibrationOffDuringGap) settings->SetInt("vibrations", 1);
    Frames(20);
    const auto sounds = Records("sound");
    const auto pulses = Records("haptic");
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u) << c.what;
    ASSERT_EQ(pulses.size(), c.pulse ? 1u : 0u) << c.what;
    if (c.sound) {
      EXPECT_EQ(sounds[0]["clip"], "winClip") << c.what;
      EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.7f) << c.what;
    }
    if (c.pulse) {
      EXPECT_EQ(pulses[0]["preset"], "rigid") << c.what;
      // One rigid pulse, the gap (0.08 s) after the call, rounded up to a frame.
      EXPECT_GE(pulses[0]["t"].get<double>(), 0.08) << c.what;
      // The first frame past the gap is the fifth, at 5/60 = 0.083 s; the limit of 0.113 s leaves
      // room for one more.
      EXPECT_LE(pulses[0]["t"].get<double>(), 0.08 + 2.0 / 60) << c.what;
      EXPECT_FALSE(haptics.lastRequest().fallbackToVibrate);
      EXPECT_FALSE(haptics.lastRequest().controllerRumble);
    }
  }
}

TEST_F(SoundManagerTest, MovementLoopIsHeardOnlyWhileDraggingWithSoundOn) {
  for (int sounds : {0, 1}) {
    Boot();
    settings->SetInt("sounds", sounds);
    Frames(1);
    EXPECT_TRUE(movement->isPlaying());  // it loops from the start, at volume 0
    EXPECT_FLOAT_EQ(movement->volume(), 0.f);
    sound->PlayMovement();
    // Switched-off sound shows up as volume 0; PlayMovement leaves the loop silent instead of
    // raising it to 1.
    EXPECT_FLOAT_EQ(movement->volume(), sounds == 0 ? 1.f : 0.f) << "sounds " << sounds;
    sound->StopMovement();
    EXPECT_FLOAT_EQ(movement->volume(), 0.f);
  }
}

TEST_F(SoundManagerTest, TogglesFlipPersistAcrossARestartAndTheFacesFollow) {
  using Toggle = void (game::SoundManagerQuorin::*)();
  struct Case {
    const char* key;
    Toggle toggle;
    // Indexes into the fixture's faces, where each setting has its on face directly before its off
    // face.
    int onFace, offFace;
  } cases[] = {{"sounds", &game::SoundManagerQuorin::SoundOnOff, 0, 1},
               {"vibrations", &game::SoundManagerQuorin::VibrateOnOff, 2, 3},
               {"music", &game::SoundManagerQuorin::MusicOnOff, 4, 5}};
  const std::vector<bool> allOn{true, false, true, false, true, false};
  for (const Case& c : cases) {
    // Without any stored key all three settings read as on. The fresh install also removes what
    // the previous case wrote.
    Boot({.freshInstall = true});
    Frames(1);
    EXPECT_EQ(FacesShown(), allOn) << c.key;
    std::vector<bool> off = allOn;
    off[c.onFace] = false;
    off[c.offFace] = true;

    (sound->*c.toggle)();
    EXPECT_EQ(settings->GetInt(c.key), 1) << c.key;
    EXPECT_EQ(FacesShown(), off) << c.key;

    Boot();  // a restart: the setting comes back from disk
    Frames(1);
    EXPECT_EQ(settings->GetInt(c.key), 1) << c.key;
    EXPECT_EQ(FacesShown(), off) << c.key;
    (sound->*c.toggle)();
    EXPECT_EQ(settings->GetInt(c.key), 0) << c.key;
    EXPECT_EQ(FacesShown(), allOn) << c.key;
    (sound->*c.toggle)();
    (sound->*c.toggle)();  // twice restores
    EXPECT_EQ(settings->GetInt(c.key), 0) << c.key;

    // Any non-zero value is off, so a toggle has to go to 0 from here. Computing 1 - value would
    // store -1, which is still off.
    settings->SetInt(c.key, 2);
    Boot();
    Frames(1);
    EXPECT_EQ(FacesShown(), off) << c.key << " stored 2 counts as off";
    (sound->*c.toggle)();
    EXPECT_EQ(settings->GetInt(c.key), 0) << c.key << " non-zero flips to 0";
  }
}

TEST_F(SoundManagerTest, MusicStartsAtOnceOrSixSecondsLaterAndStaysOffWhenSwitchedOff) {
  struct Case {
    const char* what;
    bool isDealyMusic;
    double switchOffAt;  // < 0: never
    double startsAt;     // < 0: never
  } cases[] = {
      {"at once", false, -1, 0.0},
      {"delayed", true, -1, 6.0},
      {"delayed and switched off within the delay", true, 3.0, -1},
      {"switched off after it started", false, 2.0, 0.0},
  };
  for (const Case& c : cases) {
    // The switched-off setting persists, so without a fresh install the last case would start with
    // the music already off.
    Boot({.isDealyMusic = c.isDealyMusic, .freshInstall = true});
    if (c.switchOffAt >= 0) {
      RunUntil(c.switchOffAt);
      sound->MusicOnOff();
    }
    // Three seconds beyond the 6 s delay, enough for a start that should not happen to show up.
    RunUntil(9.0);
    const auto music = Records("music");
    if (c.startsAt < 0) {
      EXPECT_TRUE(music.empty()) << c.what;
      // The local list of records hides the fixture's music source, hence this->.
      EXPECT_FALSE(this->music->isPlaying()) << c.what;
      continue;
    }
    ASSERT_FALSE(music.empty()) << c.what;
    EXPECT_EQ(music[0]["playing"], true) << c.what;
    EXPECT_NEAR(music[0]["t"].get<double>(), c.startsAt, 1.0 / 60 + 1e-3) << c.what;
    const bool stillOn = c.switchOffAt < 0;
    EXPECT_EQ(this->music->isPlaying(), stillOn) << c.what;
    // Starting and stopping each leave one record, so music that was switched off after its start
    // has two.
    EXPECT_EQ(music.size(), stillOn ? 1u : 2u) << c.what;
  }
}

TEST_F(SoundManagerTest, SoundRecordsNameTheFieldThatHoldsTheClip) {
  Boot();
  Frames(1);
  const auto own = Clip("Duck", 0.3f);  // an object's own swallow sound
  // The record carries the field's name, not the clip's: this clip is called "Win" but is logged
  // as "winClip". List entries get their index, and a clip that no field holds falls back on its
  // own name.
  sound->PlayClip(sound->winClip, true, 1.f);
  sound->PlayClip(sound->cameraShutter, true, 1.f);
  sound->PlayClip(sound->SwallowGulps[2], true, 1.f);
  sound->PlayClip(own, true, 1.f);
  sound->PlayClip(nullptr, true, 1.f);  // nothing played, nothing recorded
  std::vector<std::string> names;
  for (const auto& r : Records("sound")) names.push_back(r["clip"]);
  EXPECT_EQ(names, (std::vector<std::string>{"winClip", "cameraShutter", "SwallowGulps_2", "Duck"}));
}

TEST_F(SoundManagerTest, GulpsAreDrawnFromEveryVariant) {
  Boot();
  Frames(1);
  std::set<std::string> heard;
  // With four equally likely variants, the chance that 60 draws miss one of them is about 4 ×
  // 0.75^60, roughly one in eight million.
  for (int i = 0; i < 60; ++i) sound->PlayGulpSound();
  for (const auto& r : Records("sound")) heard.insert(r["clip"]);
  EXPECT_EQ(heard, (std::set<std::string>{"SwallowGulps_0", "SwallowGulps_1", "SwallowGulps_2", "SwallowGulps_3"}));
}

TEST_F(SoundManagerTest, OpenLinkGoesToTheDevicesBrowser) {
  // Writes to the fixture's trace, so the opened address arrives among the same records. It is
  // hooked into the services before Boot creates the world that uses them.
  engine::SimulatedDevice browser({}, &trace);
  services.device = &browser;
  Boot();
  sound->OpenLink("https://example.org/privacy");
  const auto urls = Records("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], "https://example.org/privacy");
}

}  // namespace
