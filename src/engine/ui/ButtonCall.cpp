/*
 * Binds a click action from JSON and runs it. Decode checks the whole entry against the component
 * registry and the target object, then stores a ready operation, so a wrong name fails at loading
 * and not at a click. Invoke looks the component up again by type name each time and does nothing
 * when the object, the component or the operation is gone.
 */
#include "engine/ui/ButtonCall.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Gives the first match that isn't destroyed, in the object's component order.
Component* FindByTypeName(const GameObject& object, std::string_view typeName) {
  for (const auto& c : object.components())
    if (c->TypeName() == typeName && !c->isDestroyed()) return c.get();
  return nullptr;
}

std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw BindError(std::string("expected a text \"") + key + "\"");
  return it->get<std::string>();
}

}  // namespace

void ButtonCall::Invoke() const {
  GameObject* object = target.get();
  if (!object || object->isDestroyed() || !operation) return;
  if (Component* c = FindByTypeName(*object, component)) operation(*c);
}

void FieldCodec<ButtonCall>::Decode(const nlohmann::json& j, ButtonCall& out, BindContext& ctx) {
  const bool hasArgument = j.is_object() && j.contains("arg");
  // The exact key count, with the checks that the three required keys exist, rejects unknown keys:
  // a stray "args" makes 4 keys where 3 are expected.
  if (!j.is_object() || j.size() != (hasArgument ? 4u : 3u) || !j.contains("target"))
    throw BindError(
        "expected {\"target\": reference, \"component\": type, \"method\": operation} and an optional \"arg\"");
  // Filled apart from `out`, which stays as it was if a check below throws.
  ButtonCall call;
  call.component = Text(j, "component");
  call.method = Text(j, "method");
  if (!IsReference(j["target"])) throw BindError("target: expected a reference {\"ref\": path} or {\"scene\": path}");
  GameObject* object = ctx.ResolveObject(j["target"]);
  const ComponentType* type = ctx.resources().registry().Find(call.component);
  if (!type) throw BindError("no component type " + call.component);
  const std::string name = call.component + "." + call.method;
  auto plain = type->methods.find(call.method);
  auto withArgument = type->methodsWithArgument.find(call.method);
  if (plain == type->methods.end() && withArgument == type->methodsWithArgument.end())
    throw BindError(call.component + " has no operation " + call.method);
  if (!FindByTypeName(*object, call.component))
    throw BindError("object " + object->Path() + " has no " + call.component + " component");
  // A name found in both tables takes the form with an argument, so "arg" is then required.
  if (withArgument != type->methodsWithArgument.end()) {
    const std::string& parameter = withArgument->second.parameter;
    if (!hasArgument) throw BindError(name + " takes " + parameter + " in \"arg\"");
    // The binder's own error is replaced by one that names the operation, the expected parameter
    // and the value given.
    try {
      call.operation = withArgument->second.bind(j["arg"], ctx);
    } catch (const BindError&) {
      throw BindError("arg: " + name + " takes " + parameter + ", not " + j["arg"].dump());
    }
  } else {
    if (hasArgument) throw BindError("arg: " + name + " takes no argument");
    call.operation = plain->second;
  }
  call.target = object;
  out = std::move(call);
}

}  // namespace engine
