#include "engine/content/Resources.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/content/BindContext.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using nlohmann::json;

// Template instantiation, in three passes so every object exists before any
// reference is resolved and every field is bound before any creation step.
class Instantiation final : public BindContext {
 public:
  Instantiation(Resources& resources, World& world, std::string file)
      : resources_(resources), world_(world), file_(std::move(file)) {}

  GameObject* ResolveObject(const json& reference) override {
    if (reference.contains("ref")) {
      const auto& v = reference["ref"];
      if (!v.is_string()) throw BindError("expected a path text in {\"ref\": ...}");
      const std::string path = v.get<std::string>();
      const size_t slash = path.find('/');
      const std::string head = path.substr(0, slash);
      for (GameObject* root : *currentScope_) {
        if (root->name != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
      }
      throw BindError("no object " + path + " in this file");
    }
    const auto& v = reference["scene"];
    if (!v.is_string()) throw BindError("expected a path text in {\"scene\": ...}");
    const std::string path = v.get<std::string>();
    if (GameObject* found = world_.FindByPath(path)) return found;
    throw BindError("no object " + path + " in the scene");
  }
  Resources& resources() override { return resources_; }

  void CreateAll(const json& data, Transform* parent) {
    scopes_.emplace_back();
    CreateFileObjects(data, parent, "", scopes_.back());
    roots_ = scopes_.front();
  }

  void BindAll() {
    for (auto& pending : pendingComponents_) {
      currentScope_ = pending.scope;
      file_ = pending.file;
      for (auto it = pending.data->begin(); it != pending.data->end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
          if (!it->is_boolean()) Problem(pending, key, "expected a boolean");
          else pending.component->SetEnabled(it->get<bool>());
          continue;
        }
        Bind(pending, key, *it);
      }
    }
    for (const FieldOverride& o : resources_.overrides) {
      for (auto& pending : pendingComponents_) {
        if (pending.typeName != o.component) continue;
        currentScope_ = pending.scope;
        file_ = pending.file;
        if (pending.filePath != o.objectPath && pending.ownFilePath != o.objectPath &&
            pending.component->gameObject().Path() != o.objectPath)
          continue;
        Bind(pending, o.field, o.value);
      }
    }
  }

  std::vector<GameObject*> roots() const { return roots_; }
  std::vector<std::string> problems;

 private:
  struct PendingComponent {
    Component* component;
    const ComponentType* type;
    std::string typeName;
    const json* data;
    std::string filePath;
    std::string ownFilePath;  // inside the file that holds it, when that one was included
    const std::vector<GameObject*>* scope;  // the roots that {"ref"} paths of its file start from
    std::string file;
  };

  // The objects of one file (the template, or a file it includes) under `parent`.
  void CreateFileObjects(const json& data, Transform* parent, const std::string& parentPath,
                         std::vector<GameObject*>& scope) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
      problems.push_back(file_ + ": expected an object with an \"objects\" array");
      return;
    }
    std::vector<GameObject*>* saved = creatingScope_;
    const Transform* savedTop = fileTop_;
    const std::string savedParentPath = fileParentPath_;
    creatingScope_ = &scope;
    fileTop_ = parent;
    fileParentPath_ = parentPath;
    for (const auto& entry : data["objects"])
      if (GameObject* object = CreateObject(entry, parent, parentPath)) scope.push_back(object);
    creatingScope_ = saved;
    fileTop_ = savedTop;
    fileParentPath_ = savedParentPath;
  }

  // {"include": "UI/WinScreen"} places that file's objects here, as if written in place;
  // its {"ref"} paths start from its own top objects.
  void Include(const json& entry, Transform* parent, const std::string& parentPath) {
    if (!entry["include"].is_string() || entry.size() != 1) {
      problems.push_back(file_ + ": under " + (parentPath.empty() ? "the top" : parentPath) +
                         ": expected {\"include\": path} alone");
      return;
    }
    const std::string path = entry["include"].get<std::string>();
    if (++includeDepth_ > 8) {
      problems.push_back(file_ + ": include " + path + ": includes nest too deep (a cycle?)");
      --includeDepth_;
      return;
    }
    try {
      const json& data = resources_.LoadJson(path);
      const std::string outer = file_;
      file_ = resources_.DisplayName(path);
      std::vector<GameObject*>* including = creatingScope_;
      const Transform* includingTop = fileTop_;
      scopes_.emplace_back();
      std::vector<GameObject*>& scope = scopes_.back();
      CreateFileObjects(data, parent, parentPath, scope);
      // Included at the top of a file, they are top objects of that file too.
      if (parent == includingTop && including) including->insert(including->end(), scope.begin(), scope.end());
      file_ = outer;
    } catch (const ContentError& e) {
      problems.insert(problems.end(), e.lines.begin(), e.lines.end());
    }
    --includeDepth_;
  }

  void Problem(const PendingComponent& p, const std::string& field, const std::string& what) {
    problems.push_back(file_ + ": object " + p.filePath + ", component " + p.typeName + ", field " + field + ": " +
                       what);
  }

  void Bind(PendingComponent& pending, const std::string& field, const json& value) {
    auto binder = pending.type->fields.find(field);
    if (binder == pending.type->fields.end()) {
      Problem(pending, field, "unknown field");
      return;
    }
    try {
      binder->second(*pending.component, value, *this);
    } catch (const BindError& e) {
      Problem(pending, field, e.what());
    } catch (const ContentError& e) {
      Problem(pending, field, e.what());
    }
  }

  static bool ReadVec3(const json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
      if (!ReadContentNumber(j[i], out[i])) return false;
    return true;
  }

  GameObject* CreateObject(const json& entry, Transform* parent, const std::string& parentPath) {
    if (entry.is_object() && entry.contains("include")) {
      Include(entry, parent, parentPath);
      return nullptr;
    }
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      problems.push_back(file_ + ": an object under " + (parentPath.empty() ? "the top" : parentPath) +
                         " has no \"name\" text");
      return nullptr;
    }
    const std::string name = entry["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject& object = world_.CreateObject(name, parent);
    Transform& t = object.transform();
    auto bad = [&](const std::string& key, const std::string& what) {
      problems.push_back(file_ + ": object " + path + ", " + key + ": " + what);
    };
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      const json& v = *it;
      glm::vec3 vec;
      if (key == "name") continue;
      if (key == "active") {
        if (!v.is_boolean()) bad(key, "expected a boolean");
        else object.SetActive(v.get<bool>());  // no lifecycle yet: we are inside a batch
      } else if (key == "tag") {
        if (!v.is_string()) bad(key, "expected a text");
        else object.tag = v.get<std::string>();
      } else if (key == "layer") {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31) bad(key, "expected an integer from 0 to 31");
        else object.layer = v.get<int>();
      } else if (key == "position") {
        if (!ReadVec3(v, vec)) bad(key, std::string("expected an array of 3 numbers") + kContentNumberRange);
        else t.SetLocalPosition(vec);
      } else if (key == "rotation") {
        if (!ReadVec3(v, vec)) bad(key, std::string("expected an array of 3 numbers (degrees)") + kContentNumberRange);
        else t.SetLocalEulerAngles(vec);
      } else if (key == "scale") {
        if (!ReadVec3(v, vec)) bad(key, std::string("expected an array of 3 numbers") + kContentNumberRange);
        else t.SetLocalScale(vec);
      } else if (key == "components") {
        if (!v.is_array()) {
          bad(key, "expected an array");
          continue;
        }
        for (const auto& c : v) AddComponent(object, c, path);
      } else if (key != "children") {
        bad(key, "unknown key");
      }
    }
    // Children after the object's own components: the parsed keys come sorted, but creation order is file order.
    if (auto children = entry.find("children"); children != entry.end()) {
      if (!children->is_array()) {
        bad("children", "expected an array");
      } else {
        for (const auto& child : *children) CreateObject(child, &t, path);
      }
    }
    return &object;
  }

  void AddComponent(GameObject& object, const json& entry, const std::string& path) {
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
    const std::string ownPath = fileParentPath_.empty() ? path : path.substr(fileParentPath_.size() + 1);
    pendingComponents_.push_back({component.get(), type, typeName, &entry, path, ownPath, creatingScope_, file_});
  }

  Resources& resources_;
  World& world_;
  std::string file_;
  std::vector<GameObject*> roots_;
  std::vector<PendingComponent> pendingComponents_;
  std::deque<std::vector<GameObject*>> scopes_;  // stable addresses: pending components point into it
  std::vector<GameObject*>* creatingScope_ = nullptr;
  const std::vector<GameObject*>* currentScope_ = nullptr;
  const Transform* fileTop_ = nullptr;
  std::string fileParentPath_;  // where the file being created was placed, inside the outermost file
  int includeDepth_ = 0;
};

}  // namespace

namespace {

// Calls `visit(path inside the file, component type)` for every component of a template file.
template <class Visit>
void EachComponent(const json& objects, const std::string& parentPath, const Visit& visit) {
  if (!objects.is_array()) return;
  for (const json& entry : objects) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + entry["name"].get<std::string>();
    if (auto components = entry.find("components"); components != entry.end() && components->is_array())
      for (const json& c : *components)
        if (c.is_object() && c.contains("type") && c["type"].is_string()) visit(path, c["type"].get<std::string>());
    if (auto children = entry.find("children"); children != entry.end()) EachComponent(*children, path, visit);
  }
}

}  // namespace

std::vector<std::string> Resources::CheckOverrides() const {
  std::vector<std::string> problems;
  std::vector<bool> matched(overrides.size(), false);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    std::string error;
    const auto text = ReadTextFile(it->path().string(), error);
    const auto data = text ? ParseJsonText(*text, it->path().string(), error) : std::nullopt;
    if (!data || !data->is_object() || !data->contains("objects")) continue;
    EachComponent((*data)["objects"], "", [&](const std::string& path, const std::string& type) {
      for (size_t k = 0; k < overrides.size(); ++k) {
        const FieldOverride& o = overrides[k];
        matched[k] = matched[k] || (type == o.component && (o.objectPath == path || o.objectPath.ends_with("/" + path)));
      }
    });
  }
  for (size_t k = 0; k < overrides.size(); ++k) {
    const FieldOverride& o = overrides[k];
    const std::string what = "--override " + o.objectPath + ":" + o.component + "." + o.field + ": ";
    const ComponentType* type = registry_.Find(o.component);
    if (!type) problems.push_back(what + "no component type " + o.component);
    else if (!type->fields.count(o.field)) problems.push_back(what + o.component + " has no field " + o.field);
    else if (!matched[k])
      problems.push_back(what + "no object " + o.objectPath + " with a " + o.component +
                         " component in any scene or template");
  }
  return problems;
}

Resources::Resources(std::filesystem::path contentRoot, const ComponentRegistry& registry)
    : root_(std::move(contentRoot)), registry_(registry) {}

Resources::~Resources() = default;

bool Resources::Exists(const std::string& resourcePath) const {
  std::error_code ec;  // a name too long for the file system is simply not there
  return std::filesystem::is_regular_file(root_ / (resourcePath + ".json"), ec);
}

std::string Resources::DisplayName(const std::string& resourcePath) const {
  return "content/" + resourcePath + ".json";
}

const nlohmann::json& Resources::LoadJson(const std::string& resourcePath) {
  if (auto it = json_.find(resourcePath); it != json_.end()) return it->second;
  const auto file = root_ / (resourcePath + ".json");
  std::ifstream in(file);
  if (!in) throw ContentError(resourcePath + ": no such resource (" + DisplayName(resourcePath) + ")");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  auto parsed = ParseJsonText(buffer.str(), DisplayName(resourcePath), error);
  if (!parsed) throw ContentError(error);
  return json_[resourcePath] = std::move(*parsed);
}

std::vector<GameObject*> Resources::Instantiate(World& world, const std::string& resourcePath, Transform* parent) {
  const json& data = LoadJson(resourcePath);
  Instantiation inst(*this, world, DisplayName(resourcePath));
  world.BeginBatch();
  inst.CreateAll(data, parent);
  inst.BindAll();
  if (!inst.problems.empty()) {
    for (GameObject* root : inst.roots()) world.DestroyImmediate(*root);
    world.EndBatch();
    throw ContentError(inst.problems);
  }
  world.EndBatch();
  return inst.roots();
}

std::vector<std::string> Resources::Validate(World& world, const std::string& resourcePath, Transform* parent) {
  try {
    const json& data = LoadJson(resourcePath);
    Instantiation inst(*this, world, DisplayName(resourcePath));
    world.BeginBatch();
    inst.CreateAll(data, parent);
    inst.BindAll();
    for (GameObject* root : inst.roots()) world.DestroyImmediate(*root);
    world.EndBatch();
    return inst.problems;
  } catch (const ContentError& e) {
    return e.lines;
  }
}

}  // namespace engine
