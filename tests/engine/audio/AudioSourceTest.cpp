#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/TestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SimulatedAudioDevice.h"
#include "engine/core/GameObject.h"

namespace {

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->path = "Audio/" + name;
  clip->length = length;
  return clip;
}

// Sources on the simulated device, whose clock is the test world's.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { w.services.audio = &device; }

  engine::AudioSource& Source(const std::string& name = "Source") {
    return w.world->CreateObject(name).AddComponent<engine::AudioSource>();
  }
  // The voice a source plays on: the one device voice that holds its latest sound.
  const engine::SimulatedAudioDevice::Voice* VoiceOf(const std::string& clipPath) {
    for (int id = 0; id < 16; ++id)
      if (auto* v = device.voice(id); v && v->clip == clipPath) return v;
    return nullptr;
  }

  // Declared before the world, so it outlives it: sources close their voices as they go.
  engine::SimulatedAudioDevice device{[this] { return w.world->time().unscaledTime; }};
  testutil::TestWorld w;
};

TEST_F(AudioSourceTest, OneShotOccupiesItsSourceForTheClipsLengthOnTheGameClock) {
  engine::AudioSource& source = Source();
  w.Frame();  // clock 0
  ASSERT_TRUE(source.PlayOneShot(MakeClip("Pop", 0.25f)));
  // Frame k runs at k/60 s: 0.25 s ends during frame 15.
  for (int k = 1; k <= 20; ++k) {
    w.Frame();
    EXPECT_EQ(source.isPlaying(), k < 15) << "frame " << k;
  }
}

TEST_F(AudioSourceTest, PlayOnEnableLoopStartsAndStopsWithTheSourceAndReportsIt) {
  engine::AudioSource& music = Source("Music");
  music.SetEnabled(false);
  music.clip = MakeClip("Music", 8.f);
  music.loop = true;
  music.playOnEnable = true;
  std::vector<bool> reports;
  music.onClipPlaying = [&](bool playing) { reports.push_back(playing); };

  music.SetEnabled(true);
  w.Frames(600);  // a loop outlasts its clip's length
  EXPECT_TRUE(music.isPlaying());
  music.SetEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  music.SetEnabled(true);
  music.gameObject().SetActive(false);  // leaving the scene stops it too
  EXPECT_FALSE(music.isPlaying());
  music.gameObject().SetActive(true);
  w.world->Destroy(music.gameObject());
  w.Frame();
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(AudioSourceTest, VolumeReachesWhatIsAlreadyPlayingAndScalesOneShots) {
  engine::AudioSource& source = Source();
  source.SetVolume(0.8f);
  source.PlayOneShot(MakeClip("Win", 1.f), 0.5f);
  const auto* voice = VoiceOf("Audio/Win");
  ASSERT_NE(voice, nullptr);
  EXPECT_FLOAT_EQ(voice->volume, 0.4f);
  source.SetVolume(0.f);  // a muted source silences the one-shot in flight
  EXPECT_FLOAT_EQ(voice->volume, 0.f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, NothingStartsWithoutAClipOrOnASourceNotActiveAndEnabled) {
  engine::AudioSource& source = Source();
  EXPECT_FALSE(source.PlayOneShot(nullptr));
  source.SetEnabled(false);
  EXPECT_FALSE(source.PlayOneShot(MakeClip("Pop", 1.f)));
  source.clip = MakeClip("Music", 1.f);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(VoiceOf("Audio/Pop"), nullptr);
  EXPECT_EQ(VoiceOf("Audio/Music"), nullptr);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoiceAndAOneShotCutsTheSourcesLoop) {
  engine::AudioSource& a = Source("A");
  engine::AudioSource& b = Source("B");
  a.clip = MakeClip("Movement", 2.f);
  a.loop = true;
  bool loopPlaying = false;
  a.onClipPlaying = [&](bool playing) { loopPlaying = playing; };
  a.Play();
  b.PlayOneShot(MakeClip("Pop", 0.1f));
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(loopPlaying);
  a.PlayOneShot(MakeClip("Click", 0.1f));  // one sound at a time per source
  EXPECT_FALSE(loopPlaying);
  w.Frames(20);
  EXPECT_FALSE(a.isPlaying());
}

TEST(AudioSourceWithoutDevice, StaysSilentAndWorking) {
  testutil::TestWorld w;  // no audio device among its services
  auto& source = w.world->CreateObject("Source").AddComponent<engine::AudioSource>();
  EXPECT_TRUE(source.PlayOneShot(MakeClip("Pop", 1.f)));  // played, to nobody
  EXPECT_FALSE(source.isPlaying());
  source.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

}  // namespace
