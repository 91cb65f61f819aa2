#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class World;
class GameObject;
class Transform;
class ComponentRegistry;
class Texture2D;

// A configured field set from outside the content (the --override option):
// applied to every matching object once it is created, before its creation step.
struct FieldOverride {
  std::string objectPath;  // full scene path or the path inside its file
  std::string component;
  std::string field;
  nlohmann::json value;
};

// Content loaded by resource path ("Levels/Level_7" is content/Levels/Level_7.json):
// templates (scenes are templates too) and assets, each parsed once and cached.
class Resources {
 public:
  Resources(std::filesystem::path contentRoot, const ComponentRegistry& registry);
  ~Resources();

  const std::filesystem::path& root() const { return root_; }
  const ComponentRegistry& registry() const { return registry_; }
  bool Exists(const std::string& resourcePath) const;
  // The file name used in messages, e.g. "content/Levels/Level_7.json".
  std::string DisplayName(const std::string& resourcePath) const;
  // Parsed JSON of a resource; throws ContentError if missing or malformed.
  const nlohmann::json& LoadJson(const std::string& resourcePath);
  // Drops a parsed file, so the next load reads it again (tools that rewrite content as they run).
  void Forget(const std::string& resourcePath) { json_.erase(resourcePath); }
  // Whether a file is held parsed.
  bool Holds(const std::string& resourcePath) const { return json_.count(resourcePath) > 0; }

  // Creates every object of the template (under `parent`), binds every field
  // and reference, then runs the creation steps of all of them at once.
  // Throws ContentError naming the file, object and field of every problem;
  // then nothing of the template is left in the world.
  std::vector<GameObject*> Instantiate(World& world, const std::string& resourcePath, Transform* parent = nullptr);
  // The same checks without running anything: every problem, one line each.
  std::vector<std::string> Validate(World& world, const std::string& resourcePath, Transform* parent = nullptr);

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& resourcePath) {
    auto& slot = assets_[resourcePath];
    if (!slot) slot = T::FromJson(LoadJson(resourcePath), resourcePath);
    return std::static_pointer_cast<T>(slot);
  }

  // A picture file decoded once and shared by every user (an icon may be shown in dozens of
  // places, and every level reload would decode it again); null when it cannot be read.
  std::shared_ptr<Texture2D> LoadPicture(const std::filesystem::path& file);

  // Drops every cached asset and picture that nothing outside the cache holds any more (a
  // low-memory warning); the next load reads it again. Returns how many went.
  size_t UnloadUnusedAssets();

  std::vector<FieldOverride> overrides;
  // Checks every override against every template file under the content root without
  // creating any object: its component must have the field, its value must fit that field
  // (a named asset must load; a reference is resolved only once its object is created), and
  // some object at its path (inside a file, or a file's object placed under a parent) must
  // carry that component. One line per override that could never apply.
  std::vector<std::string> CheckOverrides();

 private:
  std::filesystem::path root_;
  const ComponentRegistry& registry_;
  std::map<std::string, nlohmann::json> json_;
  std::map<std::string, std::shared_ptr<void>> assets_;
  std::map<std::filesystem::path, std::shared_ptr<Texture2D>> pictures_;
};

}  // namespace engine
