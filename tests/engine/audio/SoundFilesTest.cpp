#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"

namespace {

namespace fs = std::filesystem;

// The build made every clip the content describes, at the declared length, and
// each one-shot rises from and falls back to silence while each loop joins up.
TEST(SoundFiles, EveryClipHasItsGeneratedWaveAtTheDeclaredLength) {
  engine::ComponentRegistry registry;
  engine::Resources resources(SINKHOLE_TEST_CONTENT_DIR, registry);
  const fs::path folder = engine::FindSoundFolder(SINKHOLE_TEST_CONTENT_DIR);
  const std::set<std::string> loops{"Music", "Movement"};
  std::set<std::vector<int16_t>> distinct;
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SINKHOLE_TEST_CONTENT_DIR) / "Audio")) {
    const std::string name = entry.path().stem().string();
    auto clip = resources.LoadAsset<engine::AudioClip>("Audio/" + name);
    std::string error;
    auto pcm = engine::ReadWav(folder / clip->file, error);
    ASSERT_TRUE(pcm) << error;
    ++clips;
    EXPECT_NEAR(pcm->seconds(), clip->length, 1.0 / pcm->sampleRate) << name;
    ASSERT_FALSE(pcm->samples.empty()) << name;
    const int first = pcm->samples.front(), last = pcm->samples.back();
    if (loops.count(name)) {
      EXPECT_LT(std::abs(last - first), 1200) << name << " jumps where it loops";
    } else {
      EXPECT_EQ(first, 0) << name;
      EXPECT_EQ(last, 0) << name;
    }
    int peak = 0;
    for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The mix leaves headroom for many voices at once: one-shots peak near -12 dBFS, the loops lower
    // (tools/sound_levels.py checks the levels themselves).
    EXPECT_GT(peak, 1600) << name << " is nearly silent";
    EXPECT_LT(peak, 30000) << name << " leaves no headroom";
    EXPECT_TRUE(distinct.insert(pcm->samples).second) << name << " is a copy of another clip";
  }
  EXPECT_GE(clips, 16);
}

}  // namespace
