#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

// An operation with one parameter (an integer, a number, a boolean or a text),
// called by name from content with its argument configured beside it.
struct OperationWithArgument {
  std::string parameter;  // "an integer", "a number", "a boolean", "a text"
  // Decodes a configured argument (BindError when it is not of the parameter's
  // type) and returns the call with that argument bound.
  std::function<std::function<void(Component&)>(const nlohmann::json&, BindContext&)> bind;
};

// Everything content files and delayed calls need to know about a component
// type: how to make one, its configured fields by name, and its operations
// that can be called by name (delayed calls take only those without a parameter).
struct ComponentType {
  using Binder = std::function<void(Component&, const nlohmann::json&, BindContext&)>;
  std::string name;
  std::function<std::shared_ptr<Component>()> create;
  std::map<std::string, Binder, std::less<>> fields;
  std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
  std::map<std::string, OperationWithArgument, std::less<>> methodsWithArgument;
};

template <class V>
constexpr const char* ParameterLabel() {
  if constexpr (std::is_same_v<V, bool>)
    return "a boolean";
  else if constexpr (std::is_same_v<V, int>)
    return "an integer";
  else if constexpr (std::is_same_v<V, float>)
    return "a number";
  else
    return "a text";
}

template <class A>
concept CallableParameter = std::is_same_v < std::remove_cvref_t<A>,
int > || std::is_same_v<std::remove_cvref_t<A>, float> || std::is_same_v<std::remove_cvref_t<A>, bool> ||
    std::is_same_v<std::remove_cvref_t<A>, std::string>;

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // The member may belong to a base class of T (a collider's isTrigger).
  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
    type_.fields[std::move(name)] = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
      FieldCodec<V>::Decode(j, static_cast<T&>(c).*member, ctx);
    };
    return *this;
  }
  ComponentTypeBuilder& Method(std::string name, void (T::*method)()) {
    type_.methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  template <CallableParameter A>
  ComponentTypeBuilder& Method(std::string name, void (T::*method)(A)) {
    using V = std::remove_cvref_t<A>;
    type_.methodsWithArgument[std::move(name)] = {
        ParameterLabel<V>(), [method](const nlohmann::json& j, BindContext& ctx) {
          V value{};
          FieldCodec<V>::Decode(j, value, ctx);
          return std::function<void(Component&)>(
              [method, value](Component& c) { (static_cast<T&>(c).*method)(value); });
        }};
    return *this;
  }

 private:
  ComponentType& type_;
};

// The table of component types, filled explicitly at start-up by each layer's
// registration function (no static self-registration: the linker would drop it).
class ComponentRegistry {
 public:
  // T provides `static void Describe(ComponentTypeBuilder<T>&)` (may be empty).
  template <class T>
  void Add() {
    ComponentType type;
    type.name = std::string(T::kTypeName);
    type.create = [] { return std::make_shared<T>(); };
    ComponentTypeBuilder<T> builder(type);
    T::Describe(builder);
    types_[type.name] = std::move(type);
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, ComponentType, std::less<>>& types() const { return types_; }

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace engine
