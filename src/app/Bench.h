#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// What a row must show: its ratio (or, without a floor, its value) at most or at least `limit`.
struct BenchGoal {
  enum class Kind { AtMost, AtLeast } kind = Kind::AtMost;
  double limit = 0.0;
};

// One figure of `sinkhole bench`, measured beside its floor in the same run:
// machines differ, so the ratio is what a goal holds, never a time alone.
struct BenchRow {
  std::string figure;
  std::string unit;  // of value and floor: "ms", "µs", "s/s", "allocations"
  double value = 0.0;
  std::optional<double> floor;  // none: the goal is on the value itself
  std::string floorFigure;      // what the floor is
  BenchGoal goal;

  std::optional<double> ratio() const;
  bool holds() const;
  std::string GoalText() const;  // "<= 0.3x", ">= 50x", "<= 20"
};

// Shared by every group of rows: the content, and the busiest level found once.
class BenchContext {
 public:
  explicit BenchContext(std::string contentDir) : contentDir_(std::move(contentDir)) {}
  const std::string& contentDir() const { return contentDir_; }
  // The level with the most rigid bodies (its display number), counted through its prefab instances.
  int BusiestLevel();
  int BusiestLevelBodies();

 private:
  void FindBusiest();
  std::string contentDir_;
  int busiest_ = 0;
  int busiestBodies_ = 0;
};

// A group of rows measured together; each appends its rows in order.
struct BenchEntry {
  const char* name;  // what `bench --only` names it
  void (*measure)(BenchContext& context, std::vector<BenchRow>& rows);
};

// Every group, in the order the table prints them. A new figure is one more entry here.
const std::vector<BenchEntry>& BenchTable();

// A row as `--json` prints it: figure, value, unit, floor, floor_figure, ratio, goal, holds
// (value, floor and ratio null when not measured or not applicable).
nlohmann::ordered_json BenchRowJson(const BenchRow& row);
// A row as the table prints it: the figure, then one indented line of numbers and the verdict.
std::string BenchRowText(const BenchRow& row);

// `sinkhole bench`: measures every row, prints the table (or JSON lines with --json),
// exits 1 when a goal does not hold.
int RunBench(const Options& options, const std::string& contentDir);

}  // namespace app
