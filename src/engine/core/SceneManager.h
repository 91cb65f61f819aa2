#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// The scene list (names by build index) and scene loading. A load requested
// during a frame is carried out at the end of that frame: the old scene's
// objects (except those kept across loads) are destroyed, then the new scene
// is created from content/Scenes/<name>.json.
class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void SetSceneList(std::vector<std::string> names) { names_ = std::move(names); }
  const std::vector<std::string>& sceneList() const { return names_; }
  int IndexOf(const std::string& name) const;

  // Return false for an unknown scene (nothing is queued).
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  void ReloadActiveScene() { LoadScene(activeIndex_); }

  // Loads now; used at start-up and by pending loads. Throws ContentError.
  void LoadNow(int buildIndex);
  void ProcessPendingLoad();
  bool hasPendingLoad() const { return pending_.has_value(); }

  int activeIndex() const { return activeIndex_; }
  std::string activeName() const { return activeIndex_ >= 0 ? names_[activeIndex_] : std::string(); }

  // Called just before a scene's objects are created (the window refits its screen size here).
  std::function<void()> beforeSceneLoad;
  // Called after a scene's objects are created, before any first-frame step.
  std::function<void(const std::string& name, int index)> onSceneLoaded;

 private:
  World& world_;
  std::vector<std::string> names_;
  int activeIndex_ = -1;
  std::optional<int> pending_;
};

}  // namespace engine
