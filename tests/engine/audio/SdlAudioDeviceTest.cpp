#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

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

}  // namespace
