#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/TextRasterizer.h"

namespace {

TEST(TextRasterizerTest, RendersWithTheDejaVuFont) {
  EXPECT_NE(engine::TextRasterizer::FindFontFile(false).find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(engine::TextRasterizer::FindFontFile(true).find("DejaVuSans-Bold.ttf"), std::string::npos);

  engine::TextRasterizer fonts;
  ASSERT_TRUE(fonts.available());
  const glm::ivec2 level = fonts.Measure("LEVEL 12", 64, false);
  EXPECT_GT(level.x, fonts.Measure("LEVEL 1", 64, false).x);
  EXPECT_GT(fonts.Measure("LEVEL 12", 64, true).x, level.x);  // bold is wider
  EXPECT_NEAR(fonts.Measure("LEVEL 12", 32, false).x, level.x / 2, 3);

  const glm::ivec2 twoLines = fonts.Measure("TAP\nTO PLAY", 40, true);
  const engine::TextBitmap bitmap = fonts.Render("TAP\nTO PLAY", 40, true, 0);
  EXPECT_EQ(bitmap.width, twoLines.x);
  EXPECT_GE(bitmap.height, twoLines.y - 2);
  EXPECT_GT(twoLines.y, fonts.Measure("TAP", 40, true).y * 3 / 2);
  const auto inked = std::count_if(bitmap.coverage.begin(), bitmap.coverage.end(), [](uint8_t a) { return a > 128; });
  EXPECT_GT(inked, static_cast<long>(bitmap.coverage.size() / 10));
  EXPECT_TRUE(fonts.Render("", 40, false, 0).coverage.empty());
}

}  // namespace
