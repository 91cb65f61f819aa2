/*
 * Turns scenario text into a list of typed events, refusing the whole scenario at the first
 * problem rather than skipping a bad event. Each event is checked for its time, then its keys are
 * walked: known input actions fill the typed fields, while extension actions are only marked as
 * Other. LoadScenario reads the file and passes its path on as the name used in messages.
 */
#include "engine/automation/Scenario.h"

#include <cmath>
#include <set>

#include "engine/content/JsonText.h"

namespace engine {

namespace {

// Event keys besides "t" that later layers handle (devices, SDKs); each event has exactly one action.
const std::set<std::string>& ExtensionKeys() {
  static const std::set<std::string> keys{"network", "app", "ad", "clock", "consent", "low_memory"};
  return keys;
}

// Normalised screen coordinates: anything outside 0 to 1 (or not finite) cannot be meant.
bool ReadPoint(const nlohmann::json& j, glm::vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  // Both ends are allowed: [0, 1] is valid.
  if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

}  // namespace

std::optional<Scenario> ParseScenario(const std::string& text, const std::string& name, std::string& error) {
  auto parsed = ParseJsonText(text, name, error);
  if (!parsed) return std::nullopt;
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = name + ": expected an object with an \"events\" array";
    return std::nullopt;
  }
  Scenario scenario;
  int index = 0;
  for (const auto& e : doc["events"]) {
    // Events are numbered from 0 in messages, so the third one is "event 2".
    const std::string where = name + ": event " + std::to_string(index++);
    // The type checks come first because get<double>() throws on a value such as a string. The
    // negated comparison refuses NaN along with negative times, and isfinite refuses infinity.
    if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !(e["t"].get<double>() >= 0) ||
        !std::isfinite(e["t"].get<double>())) {
      error = where + ": expected an object with a time \"t\" of at least 0";
      return std::nullopt;
    }
    ScenarioEvent ev;
    ev.t = e["t"].get<double>();
    ev.raw = e;
    // Counts the keys other than "t": {"t": 1} gives 0, and an event with both "tap" and "release"
    // gives 2; both are refused after the loop. Until then a second action may overwrite `kind`,
    // which does no harm as the event is dropped.
    int actions = 0;
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& key = it.key();
      if (key == "t") continue;
      ++actions;
      if (key == "tap") {
        if (!it->is_string()) return error = where + ": tap: expected an object name", std::nullopt;
        ev.kind = ScenarioEvent::Kind::Tap;
        ev.object = it->get<std::string>();
      } else if (key == "press" || key == "move") {
        if (!ReadPoint(*it, ev.position))
          return error = where + ": " + key + ": expected [x, y] from 0 to 1", std::nullopt;
        ev.kind = key == "press" ? ScenarioEvent::Kind::Press : ScenarioEvent::Kind::Move;
      } else if (key == "release") {
        // `false` is refused rather than taken as "no release".
        if (!it->is_boolean() || !it->get<bool>()) return error = where + ": release: expected true", std::nullopt;
        ev.kind = ScenarioEvent::Kind::Release;
      } else if (ExtensionKeys().count(key)) {
        // The action's value is not checked here; its handler finds it in `raw`.
        ev.kind = ScenarioEvent::Kind::Other;
      } else {
        error = where + ": unknown action \"" + key + "\"";
        return std::nullopt;
      }
    }
    if (actions != 1) {
      error = where + ": expected exactly one action besides \"t\"";
      return std::nullopt;
    }
    // File order is kept and times are not compared between events, so an out-of-order time is
    // accepted.
    scenario.events.push_back(std::move(ev));
  }
  return scenario;
}

std::optional<Scenario> LoadScenario(const std::string& path, std::string& error) {
  const auto text = ReadTextFile(path, error);
  if (!text) return std::nullopt;
  return ParseScenario(*text, path, error);
}

}  // namespace engine
