#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class Resources;

// What a field needs while it is bound from a content file: references to
// objects of the same file, to scene objects, and to assets.
class BindContext {
 public:
  virtual ~BindContext() = default;
  // {"ref": "Root/Child"} names an object of the same file (first segment is
  // one of the file's root objects); {"scene": "Canvas/HUD/Fill"} an object of
  // the loaded scene by absolute path. Throws BindError when nothing matches.
  virtual GameObject* ResolveObject(const nlohmann::json& reference) = 0;
  virtual Resources& resources() = 0;
};

}  // namespace engine
