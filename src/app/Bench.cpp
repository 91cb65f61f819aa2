/*
 * Runs the groups of measurements and judges each figure against its goal. RunBench passes one
 * BenchContext to each selected group, prints the rows that group appended, and turns missed goals
 * into the exit status. A BenchRow works out its own ratio and verdict, and both the text and the
 * JSON form take them from there, so the two agree. The context finds the busiest level by
 * counting bodies in the content files, without starting a game.
 */
#include "app/Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/BenchPhysics.h"
#include "app/BenchRender.h"
#include "engine/core/Log.h"
#include "game/flow/LevelCount.h"

namespace app {

namespace fs = std::filesystem;

std::optional<double> BenchRow::ratio() const {
  if (!floor) return std::nullopt;
  // NaN says there is a floor but nothing can be divided by it (zero, or itself NaN), while
  // nullopt above says the row has no floor. holds() depends on the difference.
  return *floor > 0.0 ? value / *floor : NAN;
}

bool BenchRow::holds() const {
  // The value stands in only when there is no floor; a NaN ratio passes through and fails below,
  // so a row that was not measured never holds. A value of 6 against a floor of 4 is judged as
  // 1.5.
  const double measured = ratio().value_or(value);
  if (std::isnan(measured)) return false;
  return goal.kind == BenchGoal::Kind::AtMost ? measured <= goal.limit : measured >= goal.limit;
}

std::string BenchRow::GoalText() const {
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", goal.limit);
  return std::string(goal.kind == BenchGoal::Kind::AtMost ? "<= " : ">= ") + limit + (floor ? "x" : "");
}

namespace {

using nlohmann::json;

// Rigid bodies a list of content objects creates; a prefab instance counts its prefab's.
int CountBodies(const fs::path& content, const json& objects, std::map<std::string, int>& prefabs) {
  int n = 0;
  if (!objects.is_array()) return n;
  for (const json& o : objects) {
    if (!o.is_object()) continue;
    if (o.contains("prefab") && o["prefab"].is_string()) {
      const std::string path = o["prefab"].get<std::string>();
      // The entry goes in as 0 before its file is read, so a prefab that contains itself adds 0
      // for the inner instance and the recursion ends. `it` stays valid while the recursion adds
      // entries, as std::map insertions do not move existing ones.
      auto [it, added] = prefabs.try_emplace(path, 0);
      if (added) {
        // With exceptions off, a missing or broken file parses to a discarded value, which is not
        // an object and so counts as 0 bodies.
        const json prefab = json::parse(std::ifstream(content / (path + ".json")), nullptr, false);
        it->second = prefab.is_object() ? CountBodies(content, prefab.value("objects", json::array()), prefabs) : 0;
      }
      n += it->second;
      continue;
    }
    for (const json& c : o.value("components", json::array())) n += c.is_object() && c.value("type", "") == "Rigidbody";
    n += CountBodies(content, o.value("children", json::array()), prefabs);
  }
  return n;
}

}  // namespace

void BenchContext::FindBusiest() {
  if (busiest_) return;
  // Marks the search as done, and is the answer when no level has any bodies. The strict
  // comparison below keeps the lower level on a tie.
  busiest_ = 1;
  std::map<std::string, int> prefabs;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    const fs::path file = fs::path(contentDir_) / "Levels" / ("Level_" + std::to_string(level) + ".json");
    const json doc = json::parse(std::ifstream(file), nullptr, false);
    const int bodies = doc.is_object() ? CountBodies(contentDir_, doc.value("objects", json::array()), prefabs) : 0;
    if (bodies > busiestBodies_) busiest_ = level, busiestBodies_ = bodies;
  }
}

int BenchContext::BusiestLevel() {
  FindBusiest();
  return busiest_;
}

int BenchContext::BusiestLevelBodies() {
  FindBusiest();
  return busiestBodies_;
}

const std::vector<BenchEntry>& BenchTable() {
  static const std::vector<BenchEntry> table{
      {"busiest-frame", MeasureBusiestFrame},   {"cut-out", MeasureCutOutRebuild},
      {"headless-speed", MeasureHeadlessSpeed}, {"allocations", MeasureFrameAllocations},
      {"load-hitch", MeasureLoadHitch},         {"start-up", MeasureStartUp},
      {"software-frame", MeasureSoftwareFrame}, {"play-memory", MeasurePlayMemory},
  };
  return table;
}

namespace {

std::string Number(double v) {
  if (std::isnan(v)) return "-";
  char text[32];
  // Keeps about three significant digits: 0.1234 gives 0.123, 12.34 gives 12.3 and 123.4 gives
  // 123.
  std::snprintf(text, sizeof text, std::abs(v) >= 100 ? "%.0f" : std::abs(v) >= 10 ? "%.1f" : "%.3g", v);
  return text;
}

nlohmann::ordered_json JsonNumber(std::optional<double> v) {
  // JSON has no NaN or infinity, so both become null, as does a missing value.
  return v && std::isfinite(*v) ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json BenchRowJson(const BenchRow& r) {
  return {{"figure", r.figure},
          {"value", JsonNumber(r.value)},
          {"unit", r.unit},
          {"floor", JsonNumber(r.floor)},
          {"floor_figure", r.floorFigure},
          {"ratio", JsonNumber(r.ratio())},
          {"goal", r.GoalText()},
          {"holds", r.holds()}};
}

std::string BenchRowText(const BenchRow& r) {
  std::string text = r.figure + "\n  " + Number(r.value) + " " + r.unit;
  if (r.floor)
    text += " against " + Number(*r.floor) + " " + r.unit + " (" + r.floorFigure +
            "): " + Number(r.ratio().value_or(NAN)) + "x";
  return text + "; goal " + r.GoalText() + ": " + (r.holds() ? "holds" : "DOES NOT HOLD") + "\n";
}

int RunBench(const Options& options, const std::string& contentDir) {
  engine::Log::SetEcho(false);  // the games' own log lines would break up the table
  BenchContext context(contentDir);
  const auto start = std::chrono::steady_clock::now();
  std::vector<BenchRow> rows;
  for (const BenchEntry& entry : BenchTable()) {
    const auto& only = options.benchGroups;
    if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end()) continue;
    const size_t first = rows.size();
    entry.measure(context, rows);
    // Rows from `first` on are the ones this group has just appended.
    for (size_t i = first; i < rows.size(); ++i) {
      if (options.json)
        std::printf("%s\n", BenchRowJson(rows[i]).dump().c_str());
      else
        std::fputs(BenchRowText(rows[i]).c_str(), stdout);
      std::fflush(stdout);  // a row as soon as it is measured: the whole run takes minutes
    }
  }
  int failing = 0;
  // Rows that could not be measured count as failing as well, since their NaN never holds.
  for (const BenchRow& r : rows) failing += !r.holds();
  if (!options.json)
    std::printf("%zu figures, %d goals do not hold (%.0f s)\n", rows.size(), failing,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return failing == 0 ? 0 : 1;
}

}  // namespace app
