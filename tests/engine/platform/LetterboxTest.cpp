#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"

namespace {

TEST(Letterbox, PictureKeepsItsShapeCentredInTheWindow) {
  const struct {
    glm::ivec2 area, picture;
    engine::PixelRect expected;
  } cases[] = {
      {{540, 960}, {540, 960}, {0, 0, 540, 960}},       // as fitted
      {{1080, 1920}, {540, 960}, {0, 0, 1080, 1920}},   // same shape, bigger
      {{1000, 960}, {540, 960}, {230, 0, 540, 960}},    // wider: bars left and right
      {{540, 1200}, {540, 960}, {0, 120, 540, 960}},    // taller: bars top and bottom
      {{1920, 1080}, {540, 960}, {656, 0, 608, 1080}},  // turned sideways
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.x << "x" << c.area.y);
    EXPECT_EQ(engine::FitAspect(c.area, c.picture), c.expected);
  }
}

TEST(Letterbox, PointerLandsInTheGamesScreenPixels) {
  // A 540x960 game shown at 608x1080 in a 1920x1080 window.
  const engine::PixelRect picture = engine::FitAspect({1920, 1080}, {540, 960});
  const glm::ivec2 drawable{1920, 1080}, screen{540, 960};
  // The picture's top-left corner (window y runs down) is the game's (0, 960).
  EXPECT_EQ(engine::ToScreenPixels({656.f, 0.f}, drawable, picture, screen), glm::vec2(0.f, 960.f));
  EXPECT_EQ(engine::ToScreenPixels({656.f + 608.f, 1080.f}, drawable, picture, screen), glm::vec2(540.f, 0.f));
  EXPECT_EQ(engine::ToScreenPixels({960.f, 540.f}, drawable, picture, screen), glm::vec2(270.f, 480.f));
  EXPECT_LT(engine::ToScreenPixels({100.f, 540.f}, drawable, picture, screen).x, 0.f) << "on a bar: off the screen";
}

}  // namespace
