/*
 * Checks scene requests against the name list, holds the accepted one, and later swaps the world's
 * objects for the new scene's. LoadScene only queues; ProcessPendingLoad carries the request out
 * through LoadNow.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::IndexOf(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

bool SceneManager::LoadScene(const std::string& name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Write("LoadScene: no scene named " + name);
    return false;
  }
  return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names_.size())) {
    Log::Write("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  // A later request in the same frame replaces an earlier one.
  pending_ = buildIndex;
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  const int index = *pending_;
  // Cleared before loading, so a LoadScene call made from onSceneLoaded stays queued, and a scene
  // that fails to load is not tried again.
  pending_.reset();
  try {
    LoadNow(index);
  } catch (const ContentError& e) {
    for (const auto& line : e.lines) Log::Write(line);
  }
}

void SceneManager::LoadNow(int buildIndex) {
  world_.DestroyAllExceptKept();
  // Set before instantiation: if that throws, the old objects are already gone and this index
  // names the failed scene.
  activeIndex_ = buildIndex;
  if (beforeSceneLoad) beforeSceneLoad();
  if (!world_.resources) return;
  world_.resources->Instantiate(world_, "Scenes/" + names_.at(buildIndex));
  if (onSceneLoaded) onSceneLoaded(names_[buildIndex], buildIndex);
}

}  // namespace engine
