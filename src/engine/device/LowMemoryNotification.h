#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The operating system's warning that memory runs low: raised by the engine
// in `play` (memory pressure) and by a scenario in `run`; listeners free what
// they can. A listener that goes must unsubscribe.
class LowMemoryNotification {
 public:
  // Tells every listener, in subscription order.
  void Raise() {
    auto listeners = listeners_;  // a listener may subscribe or unsubscribe others
    for (auto& [id, listener] : listeners)
      if (listener) listener();
  }
  int Subscribe(std::function<void()> listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  int lastId_ = 0;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace engine
