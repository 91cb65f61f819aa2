#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/content/FieldCodec.h"

namespace engine {

// Names of an enumeration's values as content files spell them. Specialise
// with `static constexpr std::pair<E, std::string_view> kNames[] = {...};`.
template <class E>
struct EnumNames;

// Enumerations are written by name in content ("fillMethod": "Horizontal").
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Decode(const nlohmann::json& j, E& out, BindContext&) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (const auto& [value, valueName] : EnumNames<E>::kNames) {
        if (valueName == name) {
          out = value;
          return;
        }
      }
    }
    std::string expected = "expected one of";
    for (const auto& entry : EnumNames<E>::kNames) expected += " \"" + std::string(entry.second) + "\"";
    throw BindError(expected);
  }
};

}  // namespace engine
