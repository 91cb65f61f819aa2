#pragma once
#include <functional>
#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// A click action configured in content:
// {"target": {"ref": "GameManager"}, "component": "GameManager", "method": "Win_No_Thanks"}
// calls the named operation (from the component type's table) on the target's
// component. An operation with one parameter takes its argument from "arg":
// {"target": {"scene": "SoundManagerQuorin"}, "component": "SoundManagerQuorin",
//  "method": "OpenLink", "arg": "https://example.org"}.
struct ButtonCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::function<void(Component&)> operation;  // resolved when bound, with its argument

  // Calls it on the target's component of that type, if both still exist.
  void Invoke() const;
};

template <>
struct FieldCodec<ButtonCall> {
  static void Decode(const nlohmann::json& j, ButtonCall& out, BindContext& ctx);
};

}  // namespace engine
