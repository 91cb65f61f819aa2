#pragma once
#include <nlohmann/json.hpp>

#include "engine/content/FieldCodec.h"
#include "engine/tween/Ease.h"

namespace engine {

// An easing field is written by name in content ("animationEase": "InQuad").
template <>
struct FieldCodec<Ease> {
  static void Decode(const nlohmann::json& j, Ease& out, BindContext&) {
    const auto ease = j.is_string() ? EaseFromName(j.get<std::string>()) : std::nullopt;
    if (!ease) throw BindError("expected an easing name such as \"Linear\", \"InQuad\" or \"OutBack\"");
    out = *ease;
  }
};

}  // namespace engine
