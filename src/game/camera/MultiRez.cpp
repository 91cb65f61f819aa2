#include "game/camera/MultiRez.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

double MultiRez::RoundedRatio(int width, int height) {
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  // A float times 1000 is exact in a double (24 + 10 bits), so a half such as 0.5625 stays a half.
  const double scaled = static_cast<double>(ratio) * 1000.0;
  // nearbyint in the default rounding mode sends halves to the even neighbour.
  return std::nearbyint(scaled) / 1000.0;
}

float MultiRez::BlendFor(int width, int height) {
  return static_cast<float>((RoundedRatio(width, height) - 0.439) / 0.311);
}

void MultiRez::Awake() {
  engine::CanvasScaler* scaler = canvasObj.get();
  const engine::Input* input = world().services().input;
  if (!scaler) return;
  const int width = input ? input->screenWidth() : 540;
  const int height = input ? input->screenHeight() : 960;
  scaler->matchWidthOrHeight = BlendFor(width, height);
}

}  // namespace game
