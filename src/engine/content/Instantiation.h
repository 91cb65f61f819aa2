#pragma once
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/BindContext.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;
struct ComponentType;

// Creates the objects of one template, in three passes so every object exists
// before any reference is resolved and every field is bound before any creation
// step. A template places other files in two ways:
//   {"include": "UI/WinScreen"}  that file's objects, as if written in place;
//   {"prefab": "Props/Gift", "name": …, "position": …, "set": {…}}  an instance
//     of that file: its one top object takes the instance's name and transform,
//     and "set" changes fields of the prefab's objects for this instance only.
// In both, {"ref"} paths written in the placed file start from that file's own
// top objects (by the names written there), so they resolve to this instance.
class Instantiation final : public BindContext {
 public:
  Instantiation(Resources& resources, World& world, std::string file);

  void CreateAll(const nlohmann::json& data, Transform* parent);
  void BindAll();

  GameObject* ResolveObject(const nlohmann::json& reference) override;
  Resources& resources() override { return resources_; }

  std::vector<GameObject*> roots() const;
  std::vector<std::string> problems;

 private:
  // A top object of a file as its {"ref"} paths name it (a prefab's top object
  // keeps the name written in the prefab, whatever its instance is called).
  struct ScopeEntry {
    std::string name;
    GameObject* object;
  };
  using Scope = std::vector<ScopeEntry>;

  struct PendingComponent {
    Component* component;
    const ComponentType* type;
    std::string typeName;
    const nlohmann::json* data;
    std::string filePath;     // the object's path inside the outermost file, through instances
    std::string ownFilePath;  // inside the included file that holds it (else the same as filePath)
    const Scope* scope;       // the top objects that {"ref"} paths of its file start from
    std::string file;
  };

  // A field of a prefab's component set by one instance ("set": {"Model:MeshRenderer.material": …}).
  struct InstanceField {
    GameObject* object;
    std::string objectPath;
    std::string component;
    std::string field;
    const nlohmann::json* value;
    const Scope* scope;  // the instance's file: references in the value start there
    std::string file;
  };

  void CreateFileObjects(const nlohmann::json& data, Transform* parent, const std::string& parentPath, Scope& scope,
                         const std::string* topName = nullptr);
  void Include(const nlohmann::json& entry, Transform* parent, const std::string& parentPath);
  GameObject* Prefab(const nlohmann::json& entry, Transform* parent, const std::string& parentPath);
  void SetInstanceFields(const nlohmann::json& set, const Scope& prefabScope, Transform* parent,
                         const std::string& parentPath);
  GameObject* CreateObject(const nlohmann::json& entry, Transform* parent, const std::string& parentPath,
                           const std::string* rename = nullptr);
  // The keys an object and an instance share: active, tag, layer, position, rotation, scale.
  bool ApplyObjectKey(GameObject& object, const std::string& key, const nlohmann::json& value, const std::string& path);
  void AddComponent(GameObject& object, const nlohmann::json& entry, const std::string& path);
  void Problem(const PendingComponent& p, const std::string& field, const std::string& what);
  void Bind(PendingComponent& pending, const std::string& field, const nlohmann::json& value);
  const Scope* PushScope();

  Resources& resources_;
  World& world_;
  std::string file_;
  std::vector<PendingComponent> pendingComponents_;
  std::vector<InstanceField> instanceFields_;
  std::deque<Scope> scopes_;  // stable addresses: pending components point into it
  Scope* creatingScope_ = nullptr;
  const Scope* currentScope_ = nullptr;
  const Transform* fileTop_ = nullptr;
  int nestingDepth_ = 0;
  std::string includeParentPath_;  // where the included file being created was placed, inside the outermost file
};

}  // namespace engine
