#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much of the picture's polish the machine can afford. A GPU draws the full
// picture; a software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader) pays
// for every sample and every shadow tap on the processor, so it gets the light one.
enum class Quality { Low, Medium, High };

struct RenderQuality {
  Quality level = Quality::High;
  int samples = 4;           // multisampling of the frame
  int shadowMapSize = 2048;  // texels on a side
  int shadowTaps = 8;        // compared taps per shaded pixel (each a 2x2 linear test)
  // Shadow casters whose mesh box is smaller than this on its longest side (world units)
  // cast the shadow of that box: a dozen triangles in place of the whole model. 0: none do.
  float boxShadowBelow = 0.f;
  // The shadow map covers only the casters whose shadows may fall in view (more texels on
  // what shows) rather than every caster of the scene.
  bool fitShadowsToView = false;
  // Light worked out at each corner of a face instead of each pixel, shadows looked up per
  // corner, and what lies flat on the floor shadowed per pixel from one filtered lookup of the
  // floor's shadow coverage: the per-pixel work a software rasteriser pays for on every pixel.
  bool vertexLighting = false;
  // The interface is drawn into a kept picture and laid over each frame, drawn again only
  // when it changes (UiRenderer's keepPicture).
  bool keepInterface = false;
  // Models are drawn with their small round parts made of fewer faces (MeshLibrary::Coarse):
  // an eye of a few pixels needs no hundred triangles, and the vertex work is what a software
  // rasteriser does on one thread.
  bool coarseSmallParts = false;

  static RenderQuality For(Quality level);
};

// "low", "medium" or "high".
std::optional<Quality> ParseQuality(std::string_view name);
const char* QualityName(Quality level);
// The level that suits a renderer, by the name its driver reports (GL_RENDERER).
Quality QualityForRenderer(std::string_view rendererName);
// GL_RENDERER of the current context; empty without one.
std::string CurrentRendererName();

}  // namespace engine
