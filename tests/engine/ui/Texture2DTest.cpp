#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/platform/PngFile.h"
#include "engine/ui/Texture2D.h"

namespace engine {
namespace {

// A picture with every pixel different, as icons are (smooth fills and soft edges).
std::vector<uint8_t> Pattern(int width, int height) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5),
                               static_cast<uint8_t>(255 - x * 2), static_cast<uint8_t>(128 + y)});
  return rgba;
}

// A picture from a file keeps the file's bytes, not its pixels (those live in the renderers'
// textures once uploaded), and gives back exactly the pixels that were written, every time.
TEST(Texture2D, APictureFromAFileKeepsOnlyItsBytesAndDecodesToTheSamePixels) {
  testutil::TestWorld w;
  const auto file = w.dir / "Dot.png";
  const std::vector<uint8_t> written = Pattern(64, 48);
  std::string error;
  ASSERT_TRUE(WritePng(file.string(), 64, 48, written, error)) << error;

  const auto texture = Texture2D::FromFile(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(texture->height(), 48);
  EXPECT_EQ(texture->StoredBytes(), std::filesystem::file_size(file));
  EXPECT_LT(texture->StoredBytes(), written.size());
  EXPECT_EQ(texture->Pixels(), written);
  EXPECT_EQ(texture->Pixels(), written) << "decoded again, the same";
  EXPECT_EQ(texture->GetPixel(63, 47), glm::u8vec4(252, 235, 129, 175));

  // Bytes that do not decode leave the picture as it was; drawn pixels replace it and are kept.
  const uint64_t version = texture->version();
  EXPECT_FALSE(texture->LoadImage({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
  EXPECT_EQ(texture->version(), version);
  EXPECT_EQ(texture->Pixels(), written);
  texture->SetPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_GT(texture->version(), version);
  EXPECT_EQ(texture->Pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(texture->StoredBytes(), 8u);
  EXPECT_EQ(texture->GetPixel(1, 0), glm::u8vec4(5, 6, 7, 8));
}

}  // namespace
}  // namespace engine
