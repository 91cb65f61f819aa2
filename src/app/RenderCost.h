#pragma once
#include <optional>
#include <string>

#include "engine/render/RenderQuality.h"

namespace app {

// What one frame of a level costs to draw, beside its floor, measured side by side on the
// same frames: the game's whole picture (3D and interface, at the quality the renderer gets)
// and the bare draw of the same meshes and instances (one flat pass, no shadow map, no
// multisampling). Each is timed until its pixels are done; the figures are medians.
struct FrameCost {
  double pictureSeconds = 0;
  double bareSeconds = 0;
  int triangles = 0;     // the game's picture, shadow pass included
  std::string renderer;  // as the driver names it
  engine::Quality quality = engine::Quality::High;
};

struct FrameCostRequest {
  int level = 1;  // display number
  int width = 540, height = 960;
  int warmUpFrames = 60;  // the level settles and the autopilot gets going before timing starts
  int frames = 90;
  std::optional<engine::Quality> quality;  // empty: chosen from the renderer, as `play` does
};

// Plays the level under the autopilot in a hidden window. Empty, with one line in `error`,
// when no window can be had (no display: use xvfb-run).
std::optional<FrameCost> MeasureFrameCost(const std::string& contentDir, const FrameCostRequest& request,
                                          std::string& error);

}  // namespace app
