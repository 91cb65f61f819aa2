#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Stages the end-of-level snapshot moment: the HUD goes, the screenshot
// overlay shows, the shutter sounds, the overlay goes again. Nothing is captured.
class CaptureImage : public AbstractSingleton<CaptureImage> {
  SINKHOLE_COMPONENT(CaptureImage)
 public:
  int32_t width = 1024;
  int32_t height = 1024;
  std::string filePath;
  glm::vec4 clearColor{0.f};

  // Overlay at wait - 0.75 s, shutter 0.2 s later, overlay hidden at wait.
  void TakeScreenshot(float wait);
  void _ShowClick();
  void PlayClick();
  void _SC();

  static void Describe(engine::ComponentTypeBuilder<CaptureImage>& t) {
    t.Method("_ShowClick", &CaptureImage::_ShowClick)
        .Method("PlayClick", &CaptureImage::PlayClick)
        .Method("_SC", &CaptureImage::_SC);
  }
};

}  // namespace game
