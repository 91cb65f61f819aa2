#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// Shows the stored picture "ss.png" of the data folder in the image on the
// same object, whole and centred; hides the object when there is no such file.
class LoadImageUI : public engine::Component {
  SINKHOLE_COMPONENT(LoadImageUI)
 public:
  static constexpr const char* kFileName = "ss.png";

  engine::Ref<engine::Image> targetImage;

  void Start() override;
  void LoadImageToUI();

  static void Describe(engine::ComponentTypeBuilder<LoadImageUI>& t) {
    t.Method("LoadImageToUI", &LoadImageUI::LoadImageToUI);
  }
};

}  // namespace game
