#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioDevice.h"

namespace {

// On SDL's dummy driver, which consumes sound as a card would (tests never need a sound card).
TEST(SdlAudioDevice, PlaysOnOneChannelPerVoiceAndStops) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto device = engine::SdlAudioDevice::Open(engine::FindSoundFolder(SINKHOLE_TEST_CONTENT_DIR), error);
  ASSERT_TRUE(device) << error;
  engine::AudioClip music;
  music.path = "Audio/Music";
  music.file = "Music.wav";
  music.length = 8.f;
  engine::AudioClip missing;
  missing.path = "Audio/Nothing";
  missing.file = "no-such-file.wav";

  const int a = device->OpenVoice();
  const int b = device->OpenVoice();
  EXPECT_NE(a, b);
  device->Play(a, music, true, 1.f);
  device->Play(b, missing, false, 1.f);  // an unreadable clip is silence, not a failure
  EXPECT_TRUE(device->IsPlaying(a));
  EXPECT_FALSE(device->IsPlaying(b));
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  device->Play(a, music, true, 0.5f);
  device->CloseVoice(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_EQ(device->OpenVoice(), a);  // closed voices are reused
}

// From the first sound on, the next `count` samples (fewer when the recording ends before).
std::vector<int16_t> FromFirstSound(const std::vector<int16_t>& samples, size_t count) {
  size_t start = 0;
  while (start < samples.size() && samples[start] == 0) ++start;
  start -= start % 2;  // a whole frame of both channels
  return {samples.begin() + static_cast<long>(start),
          samples.begin() + static_cast<long>(std::min(samples.size(), start + count))};
}

// A one-shot is held in the card's format alone, the music streams from its file: either way the
// card gets the samples of the WAV at the mixer's level, in both channels (here the first 0.2 s of
// each, on SDL's dummy driver, within one step of the conversion's rounding).
TEST(SdlAudioDevice, ClipsHeldOnceAndMusicStreamedPlayTheirFilesSamples) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  const auto folder = engine::FindSoundFolder(SINKHOLE_TEST_CONTENT_DIR);
  auto device = engine::SdlAudioDevice::Open(folder, error);
  ASSERT_TRUE(device) << error;
  ASSERT_EQ(device->channels(), 2);
  struct Case {
    const char* file;
    float length;  // a long one streams
  } cases[] = {{"Grow.wav", 0.38f}, {"Music.wav", 64.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::AudioClip clip;
    clip.path = std::string("Audio/") + c.file;
    clip.file = c.file;
    clip.length = c.length;
    const engine::PcmSamples wav = clip.ReadSamples(folder);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.sampleRate, device->frequency());
    const size_t frames = static_cast<size_t>(device->frequency()) / 5;

    std::mutex lock;
    std::vector<int16_t> recorded;
    device->SetMixTap([&](const int16_t* samples, size_t count) {
      const std::lock_guard<std::mutex> held(lock);
      recorded.insert(recorded.end(), samples, samples + count);
    });
    const int voice = device->OpenVoice();
    device->Play(voice, clip, /*loop=*/false, 1.f);
    EXPECT_TRUE(device->IsPlaying(voice));
    std::vector<int16_t> heard;
    for (int wait = 0; wait < 500 && heard.size() < 2 * frames; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::lock_guard<std::mutex> held(lock);
      heard = FromFirstSound(recorded, 2 * frames);
    }
    device->SetMixTap({});
    device->CloseVoice(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    ASSERT_EQ(heard.size(), 2 * frames);
    // Lined up where the sound gets loud (a fade-in's first steps round to nothing at half level).
    size_t loud = 0, heardLoud = 0;
    while (loud < wav.samples.size() && std::abs(wav.samples[loud]) < 200) ++loud;
    while (heardLoud < frames && std::abs(heard[2 * heardLoud]) < 100) ++heardLoud;
    ASSERT_LT(heardLoud, frames / 2);
    ASSERT_GE(loud, 4u);
    ASSERT_GE(wav.samples.size(), loud + 4 + frames);
    size_t fewest = frames;
    for (size_t from = loud - 4; from <= loud + 4; ++from) {
      size_t off = 0;
      for (size_t i = 0; i + heardLoud < frames; ++i) {
        const int want = wav.samples[from + i] / 2;  // the mix level: a half
        const size_t at = 2 * (heardLoud + i);
        off += std::abs(heard[at] - want) > 1 || heard[at + 1] != heard[at];
      }
      fewest = std::min(fewest, off);
    }
    EXPECT_EQ(fewest, 0u) << "frames off their file's samples, of " << frames;
  }
}

}  // namespace
