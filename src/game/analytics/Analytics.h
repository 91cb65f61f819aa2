#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Starts the event-analytics SDK once per process; kept across scene loads.
class Analytics : public engine::Component {
  SINKHOLE_COMPONENT(Analytics)
 public:
  static inline engine::Ref<Analytics> inst;
  void Awake() override;
  static void Describe(engine::ComponentTypeBuilder<Analytics>&) {}
};

}  // namespace game
