/*
 * Defines the kinds of haptic pulse and pairs each with a text name for the engine's enum support.
 */
#pragma once
#include <string_view>
#include <utility>

#include "engine/ui/EnumField.h"

namespace game {

// Holds the kinds of haptic pulse; the class itself carries nothing else.
class VibrationType {
 public:
  enum class vibType { rigid = 0, success = 1, selection = 2, failure = 3, warning = 4 };
};

}  // namespace game

// The names repeat the enumerators letter for letter. A new kind needs a row here and a case in
// VibrationManager::PresetOf, which otherwise returns RigidImpact.
template <>
struct engine::EnumNames<game::VibrationType::vibType> {
  using V = game::VibrationType::vibType;
  static constexpr std::pair<V, std::string_view> kNames[] = {{V::rigid, "rigid"},
                                                              {V::success, "success"},
                                                              {V::selection, "selection"},
                                                              {V::failure, "failure"},
                                                              {V::warning, "warning"}};
};
