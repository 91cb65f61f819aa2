#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/BindContext.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Numbers in content stay within this: far beyond any level's size or any setting's scale,
// and small enough that sums and squares of them stay finite in single precision.
inline constexpr double kMaxContentNumber = 1e6;
inline constexpr const char* kContentNumberRange = " from -1000000 to 1000000";

// A finite number within the content range, as V; false leaves `out` alone.
template <class V>
bool ReadContentNumber(const nlohmann::json& j, V& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!(v >= -kMaxContentNumber && v <= kMaxContentNumber)) return false;
  out = static_cast<V>(v);
  return true;
}

// Decodes one content-file value into a component field of type V.
// Throws BindError with a short "expected ..." message on a mismatch.
template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static constexpr const char* kLabel = "a boolean";
  static void Decode(const nlohmann::json& j, bool& out, BindContext&) {
    if (!j.is_boolean()) throw BindError("expected a boolean");
    out = j.get<bool>();
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Decode(const nlohmann::json& j, V& out, BindContext&) {
    // Compared as what the file holds, so no value wraps into the field's type.
    const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <=
                                                   static_cast<unsigned long long>(std::numeric_limits<V>::max())
                                             : j.is_number_integer() && std::in_range<V>(j.get<long long>());
    if (!j.is_number_integer()) throw BindError("expected an integer");
    if (!fits) throw BindError("expected an integer that fits the field");
    out = static_cast<V>(j.is_number_unsigned() ? j.get<unsigned long long>() : j.get<long long>());
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Decode(const nlohmann::json& j, V& out, BindContext&) {
    if (!ReadContentNumber(j, out)) throw BindError(std::string("expected a number") + kContentNumberRange);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Decode(const nlohmann::json& j, std::string& out, BindContext&) {
    if (!j.is_string()) throw BindError("expected a text");
    out = j.get<std::string>();
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static void Decode(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out, BindContext&) {
    if (!j.is_array() || j.size() != N) throw BindError("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!ReadContentNumber(j[i], out[i]))
        throw BindError("expected an array of " + std::to_string(N) + " numbers" + kContentNumberRange);
    }
  }
};

inline bool IsReference(const nlohmann::json& j) {
  return j.is_object() && j.size() == 1 && (j.contains("ref") || j.contains("scene"));
}

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Decode(const nlohmann::json& j, Ref<GameObject>& out, BindContext& ctx) {
    if (j.is_null()) return out.reset();
    if (!IsReference(j)) throw BindError("expected an object reference {\"ref\": path} or {\"scene\": path}");
    out = ctx.ResolveObject(j);
  }
};

// A reference to a component: the named object must carry one of that type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Name() {
    if constexpr (requires { T::kTypeName; })
      return std::string(T::kTypeName);
    else
      return "matching";  // an abstract base such as Collider
  }
  static void Decode(const nlohmann::json& j, Ref<T>& out, BindContext& ctx) {
    if (j.is_null()) return out.reset();
    if (!IsReference(j)) throw BindError("expected a reference {\"ref\": path} or {\"scene\": path}");
    GameObject* object = ctx.ResolveObject(j);
    T* component = object->GetComponent<T>();
    if (!component) throw BindError("object " + object->Path() + " has no " + Name() + " component");
    out = component;
  }
};

// An asset by resource path: {"asset": "Materials/Ground_0"}.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Decode(const nlohmann::json& j, std::shared_ptr<T>& out, BindContext& ctx) {
    if (j.is_null()) return out.reset();
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
      throw BindError("expected an asset reference {\"asset\": path}");
    out = ctx.resources().template LoadAsset<T>(j["asset"].template get<std::string>());
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Decode(const nlohmann::json& j, std::vector<V>& out, BindContext& ctx) {
    if (!j.is_array()) throw BindError("expected an array");
    std::vector<V> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<V>::Decode(j[i], values[i], ctx);
      } catch (const BindError& e) {
        throw BindError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(values);
  }
};

}  // namespace engine
