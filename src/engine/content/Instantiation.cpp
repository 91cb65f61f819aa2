/*
 * Builds game objects from parsed JSON and then fills in their component fields. CreateAll walks
 * the objects, descends into included files and prefabs, applies transforms and other object keys
 * at once, and queues component data and instance settings. BindAll must run after it and works
 * through those queues, so a reference may name an object created later. Both share file_, which
 * messages name, and the scopes, which decide where a "ref" path starts. Errors in the content are
 * gathered in problems, and work goes on with the next entry.
 */
#include "engine/content/Instantiation.h"

#include <map>
#include <unordered_set>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using nlohmann::json;

// Includes and prefabs deeper than this are taken for a cycle.
constexpr int kMaxNesting = 8;

// Writes element by element, so a bad third number leaves the first two changed; callers pass a
// temporary and use it only on true.
bool ReadVec3(const json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!ReadContentNumber(j[i], out[i])) return false;
  return true;
}

std::string Under(const std::string& parentPath) {
  return parentPath.empty() ? "the top" : parentPath;
}

// The names from below `top` down to `object`, e.g. "Car_3/Color_1".
std::string PathBelow(const GameObject& object, const Transform* top) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t && t != top; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

Instantiation::Instantiation(Resources& resources, World& world, std::string file)
    : resources_(resources), world_(world), file_(std::move(file)) {}

// Field codecs call this during BindAll, after checking that the reference holds just "ref" or
// "scene". currentScope_ must already be the scope of the file that wrote the value.
GameObject* Instantiation::ResolveObject(const json& reference) {
  if (reference.contains("ref")) {
    const auto& v = reference["ref"];
    if (!v.is_string()) throw BindError("expected a path text in {\"ref\": ...}");
    const std::string path = v.get<std::string>();
    const size_t slash = path.find('/');
    // For "Car/Body/Wheel" head is "Car" and "Body/Wheel" is searched below it; without a slash,
    // head is the whole path and the top object itself is the answer.
    const std::string head = path.substr(0, slash);
    for (const ScopeEntry& top : *currentScope_) {
      if (top.name != head) continue;
      if (slash == std::string::npos) return top.object;
      if (Transform* t = top.object->transform().Find(std::string_view(path).substr(slash + 1)))
        return &t->gameObject();
    }
    throw BindError("no object " + path + " in this file");
  }
  const auto& v = reference["scene"];
  if (!v.is_string()) throw BindError("expected a path text in {\"scene\": ...}");
  const std::string path = v.get<std::string>();
  if (GameObject* found = world_.FindByPath(path)) return found;
  throw BindError("no object " + path + " in the scene");
}

std::vector<GameObject*> Instantiation::roots() const {
  std::vector<GameObject*> out;
  // CreateAll adds the outermost file's scope first, so the front one holds the roots; before
  // CreateAll there is none.
  if (scopes_.empty()) return out;
  for (const ScopeEntry& top : scopes_.front()) out.push_back(top.object);
  return out;
}

// The data must stay alive and unchanged until BindAll is done, because the queues keep pointers
// to its nodes, not copies.
void Instantiation::CreateAll(const json& data, Transform* parent) {
  CreateFileObjects(data, parent, "", scopes_.emplace_back());
}

// Binds in three rounds, and the last value bound to a field stands: component data, then instance
// settings, then the overrides from resources. Each round sets currentScope_ and file_ first,
// because Bind relies on both.
void Instantiation::BindAll() {
  for (auto& pending : pendingComponents_) {
    currentScope_ = pending.scope;
    file_ = pending.file;
    for (auto it = pending.data->begin(); it != pending.data->end(); ++it) {
      const std::string& key = it.key();
      // The type was used up when the component was created, and "enabled" is a setting of the
      // component base, so neither goes through the field lookup in Bind.
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it->is_boolean())
          Problem(pending, key, "expected a boolean");
        else
          pending.component->SetEnabled(it->get<bool>());
        continue;
      }
      Bind(pending, key, *it);
    }
  }
  // Then what instances set in their prefabs, inner instances before the ones that contain them.
  if (!instanceFields_.empty()) {
    // Indexed for the objects that instances set only: a level has many components and few of them.
    std::unordered_set<const GameObject*> targets;
    for (const InstanceField& f : instanceFields_) targets.insert(f.object);
    std::map<std::pair<const GameObject*, std::string>, size_t> byObject;
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
      const GameObject* owner = &pendingComponents_[i].component->gameObject();
      // emplace keeps the first entry for a key: if an object has two components of one type, the
      // setting goes to the one queued first.
      if (targets.count(owner)) byObject.emplace(std::pair(owner, pendingComponents_[i].typeName), i);
    }
    // An inner instance queues its settings while the outer prefab's objects are being created, so
    // before the outer one. If the inner sets a field to 3 and the outer to 5, both are bound and
    // 5 remains.
    for (const InstanceField& f : instanceFields_) {
      currentScope_ = f.scope;
      file_ = f.file;
      auto found = byObject.find({f.object, f.component});
      if (found == byObject.end()) {
        problems.push_back(file_ + ": object " + f.objectPath + ": set " + f.component + "." + f.field +
                           ": the object has no component " + f.component);
        continue;
      }
      // A copy, so that messages can name the object as the instance sees it while the queued
      // entry keeps the path that overrides are matched against.
      PendingComponent target = pendingComponents_[found->second];
      target.filePath = f.objectPath;
      Bind(target, f.field, *f.value);
    }
  }
  for (const FieldOverride& o : resources_.overrides) {
    for (auto& pending : pendingComponents_) {
      if (pending.typeName != o.component) continue;
      currentScope_ = pending.scope;
      file_ = pending.file;
      // An override may name the object by its path from the outermost file, its path within the
      // included file, or its full scene path. Each matching component gets the value, so a file
      // included twice can match twice.
      if (pending.filePath != o.objectPath && pending.ownFilePath != o.objectPath &&
          pending.component->gameObject().Path() != o.objectPath)
        continue;
      Bind(pending, o.field, o.value);
    }
  }
}

// Creates one file's objects and lists its top objects in scope. The creating scope and file top
// are saved and put back, because Include and Prefab re-enter here in the middle of an outer file.
// topName would rename each plain entry, so Prefab passes it only for a file with a single one.
void Instantiation::CreateFileObjects(const json& data, Transform* parent, const std::string& parentPath, Scope& scope,
                                      const std::string* topName) {
  if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
    problems.push_back(file_ + ": expected an object with an \"objects\" array");
    return;
  }
  Scope* saved = creatingScope_;
  const Transform* savedTop = fileTop_;
  creatingScope_ = &scope;
  fileTop_ = parent;
  for (const auto& entry : data["objects"]) {
    // A plain object is listed under the name written in its file. If a prefab's "Gift" is placed
    // as "Gift_2", it is listed here as "Gift", so the prefab's own "Gift/Lid" resolves, while the
    // placing file lists it as "Gift_2".
    const bool plain =
        entry.is_object() && !entry.contains("prefab") && entry.contains("name") && entry["name"].is_string();
    if (GameObject* object = CreateObject(entry, parent, parentPath, topName))
      scope.push_back({plain ? entry["name"].get<std::string>() : object->name, object});
  }
  creatingScope_ = saved;
  fileTop_ = savedTop;
}

void Instantiation::Include(const json& entry, Transform* parent, const std::string& parentPath) {
  if (!entry["include"].is_string() || entry.size() != 1) {
    problems.push_back(file_ + ": under " + Under(parentPath) + ": expected {\"include\": path} alone");
    return;
  }
  const std::string path = entry["include"].get<std::string>();
  // The count is shared with Prefab, so mixed chains are limited too: the eighth level loads, the
  // ninth is reported. Without it, a file including itself would recurse without end.
  if (++nestingDepth_ > kMaxNesting) {
    problems.push_back(file_ + ": include " + path + ": includes nest too deep (a cycle?)");
    --nestingDepth_;
    return;
  }
  try {
    const json& data = resources_.LoadJson(path);
    const std::string outer = file_;
    file_ = resources_.DisplayName(path);
    Scope* including = creatingScope_;
    const Transform* includingTop = fileTop_;
    Scope& scope = scopes_.emplace_back();
    const std::string savedParentPath = includeParentPath_;
    // AddComponent cuts this prefix off to get a path inside the included file; it is put back
    // afterwards because includes can nest.
    includeParentPath_ = parentPath;
    CreateFileObjects(data, parent, parentPath, scope);
    includeParentPath_ = savedParentPath;
    // Included at the top of a file, they are top objects of that file too.
    if (parent == includingTop && including) including->insert(including->end(), scope.begin(), scope.end());
    file_ = outer;
  } catch (const ContentError& e) {
    problems.insert(problems.end(), e.lines.begin(), e.lines.end());
  }
  --nestingDepth_;
}

// Returns the instance's single top object, or null when there is none to give. Null need not mean
// failure: a prefab with several top objects is still created.
GameObject* Instantiation::Prefab(const json& entry, Transform* parent, const std::string& parentPath) {
  const std::string where = file_ + ": under " + Under(parentPath) + ": prefab instance";
  if (!entry["prefab"].is_string()) {
    problems.push_back(where + ": expected {\"prefab\": path, …}");
    return nullptr;
  }
  const std::string path = entry["prefab"].get<std::string>();
  if (entry.contains("name") && !entry["name"].is_string()) {
    problems.push_back(where + " of " + path + ", name: expected a text");
    return nullptr;
  }
  if (++nestingDepth_ > kMaxNesting) {
    problems.push_back(where + " of " + path + ": prefabs nest too deep (a cycle?)");
    --nestingDepth_;
    return nullptr;
  }
  GameObject* root = nullptr;
  try {
    const json& data = resources_.LoadJson(path);
    // Counts entries before creation, to decide whether the instance's name can be handed down.
    // The scope is counted again afterwards, because a sole entry may fail, or be an include that
    // yields no object or several.
    const bool single =
        data.is_object() && data.contains("objects") && data["objects"].is_array() && data["objects"].size() == 1;
    const std::string* rename = nullptr;
    std::string name;
    if (entry.contains("name")) {
      name = entry["name"].get<std::string>();
      rename = &name;
    }
    const std::string outer = file_;
    Scope* including = creatingScope_;
    file_ = resources_.DisplayName(path);
    Scope& scope = scopes_.emplace_back();
    CreateFileObjects(data, parent, parentPath, scope, single ? rename : nullptr);
    // Messages name the placing file again, and creatingScope_ is back at its scope, so components
    // added by the instance resolve their references there.
    file_ = outer;
    if (single && scope.size() == 1) root = scope.front().object;
    const std::string instancePath = Join(parentPath, root ? root->name : name);
    // Runs once the prefab's objects exist, so a position or tag given here replaces the prefab's
    // own, and listed components add to those it has.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key == "prefab" || key == "set") continue;
      if (!root) {
        problems.push_back(where + " of " + path + ", " + key + ": needs a prefab with exactly one top object");
      } else if (key == "components") {
        if (!it->is_array())
          problems.push_back(file_ + ": object " + instancePath + ", components: expected an array");
        else
          for (const auto& c : *it) AddComponent(*root, c, instancePath);
      } else if (key != "name" && !ApplyObjectKey(*root, key, *it, instancePath)) {
        problems.push_back(file_ + ": object " + instancePath + ", " + key + ": unknown key");
      }
    }
    if (auto set = entry.find("set"); set != entry.end()) SetInstanceFields(*set, scope, parent, parentPath);
    // Several top objects placed at the top of a file are top objects of that file, as with an include.
    if (!root && parent == fileTop_ && including) including->insert(including->end(), scope.begin(), scope.end());
  } catch (const ContentError& e) {
    problems.insert(problems.end(), e.lines.begin(), e.lines.end());
  }
  --nestingDepth_;
  return root;
}

// "set": {"Component.field": v} on the prefab's one top object, {"PATH:Component.field": v} on the
// object at PATH inside the prefab (its first segment a top object's name as written there), and
// {"PATH:position": v} (or rotation, scale, active, tag, layer) for that object itself.
void Instantiation::SetInstanceFields(const json& set, const Scope& prefabScope, Transform* parent,
                                      const std::string& parentPath) {
  if (!set.is_object()) {
    problems.push_back(file_ + ": under " + Under(parentPath) + ": set: expected an object");
    return;
  }
  for (auto it = set.begin(); it != set.end(); ++it) {
    const std::string& key = it.key();
    // "Car/Body:MeshRenderer.material" gives inside "Car/Body" and what "MeshRenderer.material",
    // split further down at the first dot into component and field. A bare "position" has neither
    // mark and goes to the single top object itself.
    const size_t colon = key.find(':');
    const std::string inside = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string what = colon == std::string::npos ? key : key.substr(colon + 1);
    GameObject* object = nullptr;
    if (inside.empty()) {
      if (prefabScope.size() == 1) object = prefabScope.front().object;
    } else {
      const size_t slash = inside.find('/');
      for (const ScopeEntry& top : prefabScope) {
        if (top.name != inside.substr(0, slash)) continue;
        Transform* t = slash == std::string::npos
                           ? &top.object->transform()
                           : top.object->transform().Find(std::string_view(inside).substr(slash + 1));
        if (t) object = &t->gameObject();
      }
    }
    if (!object) {
      problems.push_back(file_ + ": under " + Under(parentPath) + ": set " + key + ": no object " +
                         (inside.empty() ? "(the prefab's one top object)" : inside) + " in the prefab");
      continue;
    }
    const std::string objectPath = Join(parentPath, PathBelow(*object, parent));
    const size_t dot = what.find('.');
    if (dot == std::string::npos) {
      if (!ApplyObjectKey(*object, what, *it, objectPath))
        problems.push_back(file_ + ": object " + objectPath + ", set " + what + ": unknown key");
      continue;
    }
    // Queued, not bound, because a reference in the value may name an object not created yet.
    // creatingScope_ is the placing file's scope here, and its address holds because scopes_ is a
    // deque that grows only at its end.
    instanceFields_.push_back(
        {object, objectPath, what.substr(0, dot), what.substr(dot + 1), &*it, creatingScope_, file_});
  }
}

// Returns false only for a key it does not know. A known key with a bad value is reported here and
// still gives true, so that callers do not report it again as unknown.
bool Instantiation::ApplyObjectKey(GameObject& object, const std::string& key, const json& v, const std::string& path) {
  auto bad = [&](const std::string& what) {
    problems.push_back(file_ + ": object " + path + ", " + key + ": " + what);
  };
  Transform& t = object.transform();
  glm::vec3 vec;
  if (key == "active") {
    if (!v.is_boolean())
      bad("expected a boolean");
    else
      object.SetActive(v.get<bool>());  // no lifecycle yet: we are inside a batch
  } else if (key == "tag") {
    if (!v.is_string())
      bad("expected a text");
    else
      object.tag = v.get<std::string>();
  } else if (key == "layer") {
    // The type test comes first because get throws on a text and would cut 3.7 to 3; the range is
    // checked before narrowing to int.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
      bad("expected an integer from 0 to 31");
    else
      object.layer = v.get<int>();
  } else if (key == "position") {
    if (!ReadVec3(v, vec))
      bad(std::string("expected an array of 3 numbers") + kContentNumberRange);
    else
      t.SetLocalPosition(vec);
  } else if (key == "rotation") {
    if (!ReadVec3(v, vec))
      bad(std::string("expected an array of 3 numbers (degrees)") + kContentNumberRange);
    else
      t.SetLocalEulerAngles(vec);
  } else if (key == "scale") {
    if (!ReadVec3(v, vec))
      bad(std::string("expected an array of 3 numbers") + kContentNumberRange);
    else
      t.SetLocalScale(vec);
  } else {
    return false;
  }
  return true;
}

// Returns null for an include, whose objects reach the scope through Include, and for an entry
// without a usable name. An object with faulty keys is still returned, so references to it
// resolve.
GameObject* Instantiation::CreateObject(const json& entry, Transform* parent, const std::string& parentPath,
                                        const std::string* rename) {
  if (entry.is_object() && entry.contains("include")) {
    Include(entry, parent, parentPath);
    return nullptr;
  }
  if (entry.is_object() && entry.contains("prefab")) return Prefab(entry, parent, parentPath);
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
    problems.push_back(file_ + ": an object under " + Under(parentPath) + " has no \"name\" text");
    return nullptr;
  }
  const std::string name = rename ? *rename : entry["name"].get<std::string>();
  const std::string path = Join(parentPath, name);
  GameObject& object = world_.CreateObject(name, parent);
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    // The order of the tests matters: ApplyObjectKey runs only for keys other than these two.
    // "name" was used above, and "children" waits until the loop is done.
    if (key == "name" || key == "children" || ApplyObjectKey(object, key, *it, path)) continue;
    if (key != "components") {
      problems.push_back(file_ + ": object " + path + ", " + key + ": unknown key");
    } else if (!it->is_array()) {
      problems.push_back(file_ + ": object " + path + ", components: expected an array");
    } else {
      for (const auto& c : *it) AddComponent(object, c, path);
    }
  }
  // Children after the object's own components: the parsed keys come sorted, but creation order is file order.
  if (auto children = entry.find("children"); children != entry.end()) {
    if (!children->is_array()) {
      problems.push_back(file_ + ": object " + path + ", children: expected an array");
    } else {
      for (const auto& child : *children) CreateObject(child, &object.transform(), path);
    }
  }
  return &object;
}

// Attaches the component at once but leaves its fields to BindAll. The queue holds a raw pointer,
// so the component must live on until then.
void Instantiation::AddComponent(GameObject& object, const json& entry, const std::string& path) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    problems.push_back(file_ + ": object " + path + ": a component has no \"type\" text");
    return;
  }
  const std::string typeName = entry["type"].get<std::string>();
  const ComponentType* type = resources_.registry().Find(typeName);
  if (!type) {
    problems.push_back(file_ + ": object " + path + ": unknown component " + typeName);
    return;
  }
  auto component = type->create();
  object.AddComponent(component);
  // An include placed at "Canvas/Popups" turns path "Canvas/Popups/Win/Title" into "Win/Title";
  // the 1 skips the slash. Prefabs leave the prefix alone, so paths through them count from the
  // enclosing include.
  const std::string ownPath = includeParentPath_.empty() ? path : path.substr(includeParentPath_.size() + 1);
  pendingComponents_.push_back({component.get(), type, typeName, &entry, path, ownPath, creatingScope_, file_});
}

// Names file_ and not p.file: an instance setting is written in the placing file, while its target
// component was queued from the prefab.
void Instantiation::Problem(const PendingComponent& p, const std::string& field, const std::string& what) {
  problems.push_back(file_ + ": object " + p.filePath + ", component " + p.typeName + ", field " + field + ": " + what);
}

void Instantiation::Bind(PendingComponent& pending, const std::string& field, const json& value) {
  auto binder = pending.type->fields.find(field);
  if (binder == pending.type->fields.end()) {
    Problem(pending, field, "unknown field");
    return;
  }
  // The binder gets this object as its context, so references come back to ResolveObject. The two
  // error types are unrelated, hence two handlers; either way one bad value costs one message and
  // the remaining fields are still bound.
  try {
    binder->second(*pending.component, value, *this);
  } catch (const BindError& e) {
    Problem(pending, field, e.what());
  } catch (const ContentError& e) {
    Problem(pending, field, e.what());
  }
}

}  // namespace engine
