/*
 * Checks the factor a canvas scaler derives from screen size, reference resolution and match
 * value, and that constant pixel size bypasses all three.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace {

TEST(CanvasScalerTest, BlendsWidthAndHeightLogarithmically) {
  const struct {
    glm::vec2 screen;
    float match;
    float expected;
  } kCases[] = {
      {{1080, 1920}, 0.5f, 1.f},        {{540, 960}, 0.3f, 0.5f}, {{1080, 2400}, 0.f, 1.f},  // match width
      {{1080, 2400}, 1.f, 1.25f},                                                            // match height
      {{1080, 2400}, 0.5f, 1.118034f},   // sqrt(1 × 1.25), not the arithmetic mean 1.125
      {{1536, 2048}, 0.5f, 1.2316768f},  // sqrt(1.4222 × 1.0667)
      {{1080, 2400}, -0.4f, 1.f},        // outside 0..1 counts as the nearest end
      {{1080, 2400}, 4.3f, 1.25f},
  };
  // The mode stays at its default, which the loop relies on being the one that scales with the
  // screen.
  engine::CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  for (const auto& c : kCases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " " << c.match;
  }
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.f;
  // The match value of 4.3 left by the loop must have no effect here.
  EXPECT_EQ(scaler.ScaleFactorFor({1080, 2400}), 2.f);
}

}  // namespace
