#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// Answers the operating system's low-memory warning: frees the assets nothing
// uses, hands free heap back, and reports the warning to analytics.
class LowMemory : public engine::Component {
  SINKHOLE_COMPONENT(LowMemory)
 public:
  void Start() override;
  void OnDestroy() override;
  void OnLowMemory();

  static void Describe(engine::ComponentTypeBuilder<LowMemory>& t) { t.Method("OnLowMemory", &LowMemory::OnLowMemory); }

 private:
  int subscription_ = 0;  // 0: not subscribed
};

}  // namespace game
