/*
 * Maps quality levels to render settings and to names, and picks a level from the renderer string
 * the GL driver reports.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

#include "engine/render/detail/Gl.h"

namespace engine {

RenderQuality RenderQuality::For(Quality level) {
  switch (level) {
    case Quality::Low:
      // Values follow the field order of RenderQuality, so reordering its fields can silently
      // change this preset and Medium's.
      return {level, 0, 512, 4, 0.8f, true, true, true, true};
    case Quality::Medium:
      // The three flags left out keep their default of false.
      return {level, 2, 2048, 4, 0.8f, true};
    case Quality::High:
      break;
  }
  return {};
}

std::optional<Quality> ParseQuality(std::string_view name) {
  if (name == "low") return Quality::Low;
  if (name == "medium") return Quality::Medium;
  if (name == "high") return Quality::High;
  return std::nullopt;
}

const char* QualityName(Quality level) {
  switch (level) {
    case Quality::Low:
      return "low";
    case Quality::Medium:
      return "medium";
    case Quality::High:
      break;
  }
  return "high";
}

Quality QualityForRenderer(std::string_view rendererName) {
  std::string name(rendererName);
  // tolower is undefined for negative values, hence the unsigned char. An empty or unmatched name
  // falls through to High.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
    if (name.find(software) != std::string::npos) return Quality::Low;
  return Quality::High;
}

std::string CurrentRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, which std::string cannot be built from.
  return name ? name : "";
}

}  // namespace engine
