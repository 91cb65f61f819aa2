/*
 * Runs the stored-picture display through its first frame in a real world whose data directory is
 * a fresh temporary folder. A test may first write bytes to ss.png there, then Show() builds an
 * object with an Image and the component under test and runs one frame. Results are read back from
 * the object's active flag and from the Image's sprite. The write has to come before Show(),
 * because that single frame is all the component gets.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "game/capture/LoadImageUI.h"

namespace {

namespace fs = std::filesystem;

// A 3 × 2 RGBA picture: red, green, blue over half-white, black, (10, 20, 30, 40).
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d,
                              0x74, 0x66, 0x1a, 0x00, 0x00, 0x00, 0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
                              0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19, 0xfe, 0x03, 0xc9, 0xff, 0xff, 0x1b, 0x18, 0x80, 0x2c,
                              0x2e, 0x11, 0x39, 0x0d, 0x00, 0x9c, 0xca, 0x0a, 0xdb, 0x88, 0x5f, 0x5a, 0x2d, 0x00, 0x00,
                              0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class LoadImageUITest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so it needs a mutable string, and dir takes the name from
  // that same buffer afterwards.
  LoadImageUITest() {
    std::string pattern = (fs::temp_directory_path() / "sinkhole-ss-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    world.registry = &registry;
    world.dataDirectory = dir.string();
  }
  ~LoadImageUITest() override {
    // With an error code, remove_all reports a failed removal instead of throwing out of a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The stream is a temporary: it closes at the end of the statement, so the bytes are in the file
  // before Show() runs.
  void WriteStored(const std::vector<unsigned char>& bytes) const {
    std::ofstream(dir / "ss.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // The display object after its first frame.
  engine::GameObject& Show() {
    engine::GameObject& object = world.CreateObject("Snapshot");
    image = &object.AddComponent<engine::Image>();
    object.AddComponent<game::LoadImageUI>();
    world.RunFrame(0.0);
    return object;
  }

  fs::path dir;
  // Declared before the world, which keeps a pointer to it, so the registry is destroyed after the
  // world.
  engine::ComponentRegistry registry;
  engine::World world;
  engine::Image* image = nullptr;
};

TEST_F(LoadImageUITest, WithoutStoredPictureTheDisplayHides) {
  EXPECT_FALSE(Show().activeSelf());
  EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(LoadImageUITest, StoredPictureShowsWholeAndCentred) {
  WriteStored({std::begin(kPng), std::end(kPng)});
  EXPECT_TRUE(Show().activeSelf());
  ASSERT_NE(image->sprite, nullptr);
  const engine::Texture2D& texture = *image->sprite->texture;
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(image->sprite->rect, glm::vec4(0, 0, 3, 2));
  EXPECT_EQ(image->sprite->pivot, glm::vec2(0.5f));
  // Row 0 is the picture's top row: x = 0 to 2 gives red, green, blue, and (0, 1) below red is the
  // half-white pixel. A vertically flipped decode would fail here.
  EXPECT_EQ(texture.GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(texture.GetPixel(2, 0), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(texture.GetPixel(0, 1), glm::u8vec4(255, 255, 255, 128));
  EXPECT_EQ(texture.GetPixel(2, 1), glm::u8vec4(10, 20, 30, 40));
}

TEST_F(LoadImageUITest, UnreadablePictureLeavesThePlaceholder) {
  WriteStored({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  EXPECT_TRUE(Show().activeSelf());
  ASSERT_NE(image->sprite, nullptr);
  // The placeholder is 2 × 2, so its width cannot be mistaken for the 3-wide test picture.
  EXPECT_EQ(image->sprite->texture->width(), 2);
  EXPECT_EQ(image->sprite->texture->height(), 2);
}

}  // namespace
