#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// The consent notice: once accepted it hands over to the next scene on every later launch.
class Consent : public engine::Component {
  SINKHOLE_COMPONENT(Consent)
 public:
  std::string ppUrl;

  void Awake() override;
  void OnClickPP();
  void OnClickPlay();

  static void Describe(engine::ComponentTypeBuilder<Consent>& t) {
    t.Field("ppUrl", &Consent::ppUrl)
        .Method("OnClickPP", &Consent::OnClickPP)
        .Method("OnClickPlay", &Consent::OnClickPlay);
  }
};

}  // namespace game
