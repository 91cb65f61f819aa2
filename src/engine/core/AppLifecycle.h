#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Whether the app is in the foreground or the background. The world pauses
// while it is in the background (see World::RunFrame); a full-screen ad, the
// window being minimised or a scenario's "app" event send it there.
class AppLifecycle {
 public:
  bool inBackground() const { return background_; }
  // Tells every listener, in subscription order; nothing happens when the state does not change.
  void SetInBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    auto listeners = listeners_;  // a listener may subscribe or unsubscribe others
    for (auto& [id, listener] : listeners)
      if (listener) listener(background);
  }
  int Subscribe(std::function<void(bool background)> listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

 private:
  bool background_ = false;
  int lastId_ = 0;
  std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
};

}  // namespace engine
