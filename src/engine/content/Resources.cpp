/*
 * Turns resource paths into parsed JSON, shared pictures and live objects, and checks field
 * overrides against the content on disk. LoadJson fills a cache that Instantiate and Validate read
 * from; both create and bind the template's objects inside one world batch, but only Instantiate
 * lets them stay. CheckOverrides walks the files itself, past that cache, follows prefabs with
 * EachComponent and tries the values with ValueCheck.
 */
#include "engine/content/Resources.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiation.h"
#include "engine/content/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Texture2D.h"

namespace engine {

using nlohmann::json;

namespace {

// Calls `visit(path inside the file, component type)` for every component of a template file,
// through prefab instances (the instance's name, then the path inside the prefab) as the game
// names their objects. `load` reads a prefab's file, or gives null.
template <class Load, class Visit>
void EachComponent(const json& objects, const std::string& parentPath, const std::string* rename, int depth,
                   const Load& load, const Visit& visit) {
  // Only stepping into a prefab raises `depth`, so a prefab that contains itself ends after a few
  // levels; children keep the depth, as the parser's nesting limit already bounds them.
  if (!objects.is_array() || depth > 8) return;
  auto under = [&](const std::string& name) { return parentPath.empty() ? name : parentPath + "/" + name; };
  auto visitComponents = [&](const json& entry, const std::string& path) {
    if (auto components = entry.find("components"); components != entry.end() && components->is_array())
      for (const json& c : *components)
        if (c.is_object() && c.contains("type") && c["type"].is_string()) visit(path, c["type"].get<std::string>());
  };
  for (const json& entry : objects) {
    if (!entry.is_object()) continue;
    if (auto prefab = entry.find("prefab"); prefab != entry.end() && prefab->is_string()) {
      const json* data = load(prefab->get<std::string>());
      if (!data || !data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array()) continue;
      const json& inner = (*data)["objects"];
      const bool named = entry.contains("name") && entry["name"].is_string();
      const std::string instanceName = named ? entry["name"].get<std::string>() : std::string();
      const bool single = inner.size() == 1;
      // Only a prefab with a single object takes the instance's name: an instance Boss of a prefab
      // holding Enemy, under Level, is visited as Level/Boss. With two objects inside, both keep
      // their own names under Level.
      EachComponent(inner, parentPath, single && named ? &instanceName : nullptr, depth + 1, load, visit);
      // Components written on the instance itself count at the same path as the prefab's one
      // object; with several objects they are passed over.
      if (single && inner[0].is_object() && inner[0].contains("name") && inner[0]["name"].is_string())
        visitComponents(entry, under(named ? instanceName : inner[0]["name"].get<std::string>()));
      continue;
    }
    if (!entry.contains("name") || !entry["name"].is_string()) continue;
    const std::string path = under(rename ? *rename : entry["name"].get<std::string>());
    visitComponents(entry, path);
    if (auto children = entry.find("children"); children != entry.end())
      EachComponent(*children, path, nullptr, depth, load, visit);
  }
}

// Binds values to a scratch component to see whether they fit, before any scene exists:
// assets are loaded as the game would load them, references are left to object creation.
class ValueCheck : public BindContext {
 public:
  // Thrown to leave a binder at its first reference; Problem takes it as a fit, so whatever the
  // binder would do after that point is not checked.
  struct ReferenceLeftForLater {};
  explicit ValueCheck(Resources& resources) : resources_(resources) {}
  GameObject* ResolveObject(const json&) override { throw ReferenceLeftForLater{}; }
  Resources& resources() override { return resources_; }

  // Empty when `value` fits the field, else why not.
  std::string Problem(const ComponentType& type, const ComponentType::Binder& field, const json& value) {
    const std::shared_ptr<Component> scratch = type.create();
    try {
      field(*scratch, value, *this);
    } catch (const ReferenceLeftForLater&) {
    } catch (const BindError& e) {
      return e.what();
    } catch (const ContentError& e) {
      return e.lines.empty() ? std::string(e.what()) : e.lines.front();
    }
    return "";
  }

 private:
  Resources& resources_;
};

}  // namespace

std::vector<std::string> Resources::CheckOverrides() {
  std::vector<std::string> problems;
  if (overrides.empty()) return problems;  // every file read for nothing would be most of a start
  std::vector<bool> matched(overrides.size(), false);
  std::map<std::string, std::optional<json>> prefabs;  // read once, however many instances use one
  auto load = [&](const std::string& path) -> const json* {
    // A prefab that fails to read or parse stays as an empty entry, so it is not tried again for
    // the next instance.
    auto [it, fresh] = prefabs.try_emplace(path);
    if (fresh) {
      std::string error;
      const auto text = ReadTextFile((root_ / (path + ".json")).string(), error);
      if (text) it->second = ParseJsonText(*text, path, error);
    }
    // A std::map keeps its entries in place, so this pointer stays good while a nested prefab adds
    // another.
    return it->second ? &*it->second : nullptr;
  };
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    std::string error;
    const auto text = ReadTextFile(it->path().string(), error);
    const auto data = text ? ParseJsonText(*text, it->path().string(), error) : std::nullopt;
    if (!data || !data->is_object() || !data->contains("objects")) continue;
    EachComponent((*data)["objects"], "", nullptr, 0, load, [&](const std::string& path, const std::string& type) {
      for (size_t k = 0; k < overrides.size(); ++k) {
        const FieldOverride& o = overrides[k];
        // `path` starts inside its file, so an override may have more in front of it: UI/Menu/Play
        // matches Menu/Play. The slash keeps names whole, so UI/Replay does not match Play. One
        // match anywhere is enough.
        matched[k] =
            matched[k] || (type == o.component && (o.objectPath == path || o.objectPath.ends_with("/" + path)));
      }
    });
  }
  // The tests go from type to field to value to place, each relying on the one before, and the
  // first that fails gives the override's only line.
  for (size_t k = 0; k < overrides.size(); ++k) {
    const FieldOverride& o = overrides[k];
    const std::string what = "--override " + o.objectPath + ":" + o.component + "." + o.field + ": ";
    const ComponentType* type = registry_.Find(o.component);
    if (!type)
      problems.push_back(what + "no component type " + o.component);
    else if (!type->fields.count(o.field))
      problems.push_back(what + o.component + " has no field " + o.field);
    else if (const std::string why = ValueCheck(*this).Problem(*type, type->fields.find(o.field)->second, o.value);
             !why.empty())
      problems.push_back(what + "the value " + o.value.dump() + ": " + why);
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
  // The reference handed out points into the map: it stays good while other resources load, until
  // Forget drops this one.
  if (auto it = json_.find(resourcePath); it != json_.end()) return it->second;
  const auto file = root_ / (resourcePath + ".json");
  std::ifstream in(file);
  if (!in) throw ContentError(resourcePath + ": no such resource (" + DisplayName(resourcePath) + ")");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  auto parsed = ParseJsonText(buffer.str(), DisplayName(resourcePath), error);
  // Only a parsed value enters the cache, so after a failure the next call reads the file again.
  if (!parsed) throw ContentError(error);
  return json_[resourcePath] = std::move(*parsed);
}

std::vector<GameObject*> Resources::Instantiate(World& world, const std::string& resourcePath, Transform* parent) {
  // Loaded before the batch opens, so a missing or malformed file throws with no batch left open.
  const json& data = LoadJson(resourcePath);
  Instantiation inst(*this, world, DisplayName(resourcePath));
  world.BeginBatch();
  inst.CreateAll(data, parent);
  // Binding waits until the whole template is created, so a reference can point to an object that
  // comes later in it.
  inst.BindAll();
  if (!inst.problems.empty()) {
    // The failed roots are destroyed while the batch is still open, and it is closed before the
    // throw so the world is not left in it.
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
    // Unlike in Instantiate, the objects go even when there are no problems.
    for (GameObject* root : inst.roots()) world.DestroyImmediate(*root);
    world.EndBatch();
    return inst.problems;
  } catch (const ContentError& e) {
    return e.lines;
  }
}

std::shared_ptr<Texture2D> Resources::LoadPicture(const std::filesystem::path& file) {
  auto& slot = pictures_[file];
  // A picture that could not be read leaves a null slot, so the next call tries it again.
  if (!slot) slot = Texture2D::FromFile(file);
  return slot;
}

size_t Resources::UnloadUnusedAssets() {
  // A count of 1 is the cache's own hold, and 0 is a null slot left by a failed load; both go and
  // are counted. Parsed JSON stays until Forget.
  const auto unused = [](const auto& entry) { return entry.second.use_count() <= 1; };
  return std::erase_if(assets_, unused) + std::erase_if(pictures_, unused);
}

}  // namespace engine
