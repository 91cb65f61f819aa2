#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/VibrationType.h"
#include "sdk/HapticsSdk.h"

namespace game {

// Plays haptic pulses, once or repeating every gapTime, each after a gap of
// gapTime. One per scene: the next scene's manager takes over.
class VibrationManager : public engine::Component {
  SINKHOLE_COMPONENT(VibrationManager)
 public:
  static inline engine::Ref<VibrationManager> Instance;  // the live manager

  VibrationType::vibType curVibType = VibrationType::vibType::rigid;  // the kind of the next pulse
  float gapTime = 0.08f;                                              // seconds before each pulse
  bool isVibContinued = false;                                        // pulses repeat while set

  void Awake() override;
  void Vibrate(VibrationType::vibType type, bool isLoop);
  void StopVibration();
  // Waits gapTime, then (vibration on) one pulse of the kind current then, and again while isVibContinued.
  engine::Routine waitVibration();

  static sdk::HapticsSdk::Preset PresetOf(VibrationType::vibType type);

  static void Describe(engine::ComponentTypeBuilder<VibrationManager>& t) {
    t.Field("curVibType", &VibrationManager::curVibType)
        .Field("gapTime", &VibrationManager::gapTime)
        .Field("isVibContinued", &VibrationManager::isVibContinued)
        .Method("StopVibration", &VibrationManager::StopVibration);
  }
};

}  // namespace game
