#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Easing kinds; the default (OutQuad) is what common tweening libraries use.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in [0, 1] (may overshoot for back and elastic kinds).
float EaseValue(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
