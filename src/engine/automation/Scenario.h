#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One scripted input event. t is seconds of unscaled clock; positions are
// normalised screen coordinates (x right, y down, 0..1).
struct ScenarioEvent {
  double t = 0.0;
  enum class Kind { Tap, Press, Move, Release, Other } kind = Kind::Other;
  std::string object;       // Tap: button object name or path ending
  glm::vec2 position{0.f};  // Press, Move
  nlohmann::json raw;       // the whole event, for kinds that later layers handle
};

struct Scenario {
  std::vector<ScenarioEvent> events;  // in file order
};

// Parses a scenario file. On failure returns nullopt and sets `error` to one
// line naming the file and the problem.
std::optional<Scenario> LoadScenario(const std::string& path, std::string& error);
// Parses scenario text (for tests); `name` is used in messages.
std::optional<Scenario> ParseScenario(const std::string& text, const std::string& name, std::string& error);

}  // namespace engine
