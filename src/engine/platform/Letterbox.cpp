/*
 * Fits a picture into an area at one uniform scale, and maps pointer positions from the drawable
 * into the game's screen pixels.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect FitAspect(glm::ivec2 area, glm::ivec2 picture) {
  if (area.x <= 0 || area.y <= 0 || picture.x <= 0 || picture.y <= 0)
    return {0, 0, std::max(area.x, 0), std::max(area.y, 0)};
  // The smaller ratio keeps both sides inside: 1280x720 in 1920x1200 gives min(1.5, 1.67), so
  // 1920x1080 with bars of 60.
  const double scale = std::min(static_cast<double>(area.x) / picture.x, static_cast<double>(area.y) / picture.y);
  const int w = std::clamp(static_cast<int>(std::lround(picture.x * scale)), 1, area.x);
  const int h = std::clamp(static_cast<int>(std::lround(picture.y * scale)), 1, area.y);
  return {(area.x - w) / 2, (area.y - h) / 2, w, h};
}

glm::vec2 ToScreenPixels(glm::vec2 drawablePoint, glm::ivec2 drawableSize, const PixelRect& picture,
                         glm::ivec2 screen) {
  if (picture.width <= 0 || picture.height <= 0) return glm::vec2(0.f);
  const glm::vec2 fromBottomLeft{drawablePoint.x, static_cast<float>(drawableSize.y) - drawablePoint.y};
  const glm::vec2 inPicture = fromBottomLeft - glm::vec2(picture.x, picture.y);
  // Points over the bars are not clamped, so they come out negative or beyond `screen`.
  return inPicture *
         glm::vec2(static_cast<float>(screen.x) / picture.width, static_cast<float>(screen.y) / picture.height);
}

}  // namespace engine
