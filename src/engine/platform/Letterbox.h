#pragma once
#include <glm/glm.hpp>

namespace engine {

// A rectangle of pixels with the origin at the bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest rectangle with the shape of `picture` centred in `area`; the
// rest of the area shows as bars.
PixelRect FitAspect(glm::ivec2 area, glm::ivec2 picture);

// A pointer position in the drawable (pixels, origin top-left, y down) as the
// game sees it: pixels of its `screen` with the origin bottom-left and y up,
// measured over the `picture` rectangle the game is shown in.
glm::vec2 ToScreenPixels(glm::vec2 drawablePoint, glm::ivec2 drawableSize, const PixelRect& picture, glm::ivec2 screen);

}  // namespace engine
