#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

// Everything content files and delayed calls need to know about a component
// type: how to make one, its configured fields by name, and its operations
// that can be called by name.
struct ComponentType {
  using Binder = std::function<void(Component&, const nlohmann::json&, BindContext&)>;
  std::string name;
  std::function<std::shared_ptr<Component>()> create;
  std::map<std::string, Binder, std::less<>> fields;
  std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // The member may belong to a base class of T (a collider's isTrigger).
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
    type_.fields[std::move(name)] = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
      FieldCodec<V>::Decode(j, static_cast<T&>(c).*member, ctx);
    };
    return *this;
  }
  ComponentTypeBuilder& Method(std::string name, void (T::*method)()) {
    type_.methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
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
