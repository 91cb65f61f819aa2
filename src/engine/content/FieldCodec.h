#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/BindContext.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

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
    if (!j.is_number_integer()) throw BindError("expected an integer");
    out = j.get<V>();
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Decode(const nlohmann::json& j, V& out, BindContext&) {
    if (!j.is_number()) throw BindError("expected a number");
    out = j.get<V>();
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
      if (!j[i].is_number()) throw BindError("expected an array of " + std::to_string(N) + " numbers");
      out[i] = j[i].get<float>();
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
    if constexpr (requires { T::kTypeName; }) return std::string(T::kTypeName);
    else return "matching";  // an abstract base such as Collider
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
