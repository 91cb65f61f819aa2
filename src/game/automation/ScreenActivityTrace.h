#pragma once
#include <map>
#include <string>

namespace engine {
class World;
}

namespace game {

// Writes a {"type":"ui"} trace record at the end of each frame for every
// named screen or button whose active-in-the-scene state changed since the
// previous frame (an object that does not exist counts as inactive). With
// several objects of one name, the name is active while any of them is.
class ScreenActivityTrace {
 public:
  explicit ScreenActivityTrace(engine::World& world) : world_(world) {}
  void EndOfFrame();
  static bool IsWatched(const std::string& name);

 private:
  engine::World& world_;
  std::map<std::string, bool> last_;
};

}  // namespace game
