#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/TextRasterizer.h"

namespace {

using engine::FontFace;

TEST(TextRasterizerTest, RendersWithTheDejaVuFont) {
  EXPECT_NE(engine::FindFontFile(FontFace::Regular).find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(engine::FindFontFile(FontFace::Bold).find("DejaVuSans-Bold.ttf"), std::string::npos);

  engine::TextRasterizer fonts;
  ASSERT_TRUE(fonts.available());
  const glm::ivec2 level = fonts.Measure("LEVEL 12", 64, FontFace::Regular);
  EXPECT_GT(level.x, fonts.Measure("LEVEL 1", 64, FontFace::Regular).x);
  EXPECT_GT(fonts.Measure("LEVEL 12", 64, FontFace::Bold).x, level.x);  // bold is wider
  EXPECT_NEAR(fonts.Measure("LEVEL 12", 32, FontFace::Regular).x, level.x / 2, 3);

  const glm::ivec2 twoLines = fonts.Measure("TAP\nTO PLAY", 40, FontFace::Bold);
  const engine::TextBitmap bitmap = fonts.Render("TAP\nTO PLAY", 40, FontFace::Bold, 0);
  EXPECT_EQ(bitmap.width, twoLines.x);
  EXPECT_GE(bitmap.height, twoLines.y - 2);
  EXPECT_GT(twoLines.y, fonts.Measure("TAP", 40, FontFace::Bold).y * 3 / 2);
  const auto inked = std::count_if(bitmap.coverage.begin(), bitmap.coverage.end(), [](uint8_t a) { return a > 128; });
  EXPECT_GT(inked, static_cast<long>(bitmap.coverage.size() / 10));
  EXPECT_TRUE(fonts.Render("", 40, FontFace::Regular, 0).coverage.empty());
}

TEST(TextRasterizerTest, DisplayFaceSetsTitlesAndFallsBackToBoldForLettersItLacks) {
  engine::TextRasterizer fonts;
  ASSERT_TRUE(fonts.available());
  if (engine::FindFontFile(FontFace::Display).empty()) {
    // Without fonts-dosis every display text is set in DejaVu bold.
    EXPECT_EQ(fonts.FaceFor("LEVEL 12", FontFace::Display), FontFace::Bold);
    GTEST_SKIP() << "fonts-dosis is not installed (scripts/setup.sh installs it)";
  }
  EXPECT_EQ(fonts.FaceFor("LEVEL 12", FontFace::Display), FontFace::Display);
  EXPECT_EQ(fonts.FaceFor("+200\nCOINS", FontFace::Display), FontFace::Display);
  // A letter the display face does not have: the whole text goes to bold, never a blank box.
  EXPECT_EQ(fonts.FaceFor("CLAIM \xE2\x96\xB6", FontFace::Display), FontFace::Bold);
  EXPECT_EQ(fonts.FaceFor("\xFF broken", FontFace::Display), FontFace::Bold);
  EXPECT_EQ(fonts.FaceFor("plain", FontFace::Regular), FontFace::Regular);
  // The narrow display face is drawn taller than bold at the same size.
  EXPECT_NE(fonts.Measure("LEVEL 12", 64, FontFace::Display), fonts.Measure("LEVEL 12", 64, FontFace::Bold));
}

}  // namespace
