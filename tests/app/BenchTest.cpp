/*
 * Checks how a benchmark figure is judged, printed and selected on the command line, without
 * running a benchmark. Hand-made rows go through the goal check and then through the JSON and text
 * writers, so expected results follow from the numbers in the test. The group names are checked
 * against the option parser in both directions: names from the table are accepted and a misspelt
 * one is refused. The last test writes a tiny content folder of its own and asks the bench context
 * which level has the most bodies.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Bench.h"
#include "app/Options.h"

namespace {

namespace fs = std::filesystem;
using app::BenchGoal;
using app::BenchRow;

// The texts are fixed because the JSON test compares them. The floor's name is set even when the
// floor itself is absent, so only the optional number decides whether a ratio exists.
BenchRow Row(double value, std::optional<double> floor, BenchGoal::Kind kind, double limit) {
  BenchRow row;
  row.figure = "figure";
  row.unit = "ms";
  row.value = value;
  row.floor = floor;
  row.floorFigure = "floor";
  row.goal = {kind, limit};
  return row;
}

// With a floor, the limit applies to value / floor: 0.6 over 2.0 is 0.3 and just meets "at most
// 0.3x". Halving a double changes only its exponent, so this boundary case does not depend on
// rounding.
TEST(BenchRowTest, TheGoalIsOnTheRatioWhenThereIsAFloorElseOnTheValue) {
  constexpr auto AtMost = BenchGoal::Kind::AtMost;
  constexpr auto AtLeast = BenchGoal::Kind::AtLeast;
  struct Case {
    double value;
    std::optional<double> floor;
    BenchGoal::Kind kind;
    double limit;
    bool holds;
    const char* goal;
  } cases[] = {
      {0.6, 2.0, AtMost, 0.3, true, "<= 0.3x"},   // exactly at the limit holds
      {0.7, 2.0, AtMost, 0.3, false, "<= 0.3x"},  // above it does not
      {300, 1.0, AtLeast, 200, true, ">= 200x"},
      {150, 1.0, AtLeast, 200, false, ">= 200x"},
      {0, std::nullopt, AtMost, 0, true, "<= 0"},  // an absolute count: no floor, no ratio
      {1, std::nullopt, AtMost, 0, false, "<= 0"},
      {NAN, 1.0, AtLeast, 1, false, ">= 1x"},  // not measured never holds
      {NAN, std::nullopt, AtMost, 20, false, "<= 20"},
      {1.0, 0.0, AtMost, 1e9, false, "<= 1e+09x"},  // a floor of nothing gives no ratio to hold
  };
  for (const Case& c : cases) {
    const BenchRow row = Row(c.value, c.floor, c.kind, c.limit);
    SCOPED_TRACE(std::to_string(c.value) + " / " + (c.floor ? std::to_string(*c.floor) : "none"));
    EXPECT_EQ(row.holds(), c.holds);
    EXPECT_EQ(row.GoalText(), c.goal);
    // A ratio is present whenever a floor is, even for a NaN value or a zero floor, so its
    // presence alone does not mean the goal holds.
    EXPECT_EQ(row.ratio().has_value(), c.floor.has_value());
  }
}

TEST(BenchRowTest, JsonHasEveryFieldAndNullForWhatIsNotMeasured) {
  const nlohmann::ordered_json measured = app::BenchRowJson(Row(0.5, 2.0, BenchGoal::Kind::AtMost, 0.3));
  EXPECT_EQ(measured["figure"], "figure");
  EXPECT_EQ(measured["value"], 0.5);
  EXPECT_EQ(measured["unit"], "ms");
  EXPECT_EQ(measured["floor"], 2.0);
  EXPECT_EQ(measured["floor_figure"], "floor");
  EXPECT_EQ(measured["ratio"], 0.25);
  EXPECT_EQ(measured["goal"], "<= 0.3x");
  EXPECT_EQ(measured["holds"], true);

  // NaN has no form in JSON, so an unmeasured value must become null; a reader must then take the
  // verdict from "holds", which stays false.
  const nlohmann::ordered_json absolute = app::BenchRowJson(Row(NAN, std::nullopt, BenchGoal::Kind::AtMost, 20));
  EXPECT_TRUE(absolute["value"].is_null());
  EXPECT_TRUE(absolute["floor"].is_null());
  EXPECT_TRUE(absolute["ratio"].is_null());
  EXPECT_EQ(absolute["holds"], false);

  const std::string text = app::BenchRowText(Row(0.7, 2.0, BenchGoal::Kind::AtMost, 0.3));
  EXPECT_NE(text.find("0.35x"), std::string::npos) << text;
  EXPECT_NE(text.find("DOES NOT HOLD"), std::string::npos) << text;
}

TEST(BenchRowTest, OnlyNamesGroupsOfTheTable) {
  std::string error;
  auto o = app::ParseOptions({"bench", "--only", "cut-out", "--only", "start-up"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->benchGroups, (std::vector<std::string>{"cut-out", "start-up"}));
  for (const app::BenchEntry& entry : app::BenchTable())
    EXPECT_TRUE(app::ParseOptions({"bench", "--only", entry.name}, error)) << error;
  EXPECT_FALSE(app::ParseOptions({"bench", "--only", "cut out"}, error));
  // rfind with position 0 matches only at the start, so the list of names may grow after these
  // two.
  EXPECT_EQ(error.rfind("--only cut out: expected one of busiest-frame, cut-out, ", 0), 0u) << error;
}

// The busiest level is the one whose objects make the most rigid bodies, prefab instances included.
TEST(BenchContextTest, TheBusiestLevelCountsBodiesThroughPrefabs) {
  // mkdtemp writes the final name over the six X characters, so it needs a buffer it may change.
  std::string pattern = (fs::temp_directory_path() / "sinkhole-bench-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "Levels");
  fs::create_directories(dir / "Props");
  const std::string body = R"({"type": "Rigidbody"})";
  std::ofstream(dir / "Props" / "Pile.json")
      << R"({"objects": [{"name": "Pile", "components": [)" << body
      << R"(], "children": [{"name": "Top", "components": [)" << body << R"(]}]}]})";
  // Level 1: three bodies of its own; level 2: two piles of two; level 3: one pile and a body-less object.
  std::ofstream(dir / "Levels" / "Level_1.json")
      << R"({"objects": [{"name": "L", "children": [{"components": [)" << body << "]}, {\"components\": [" << body
      << "," << body << R"(]}]}]})";
  std::ofstream(dir / "Levels" / "Level_2.json")
      << R"({"objects": [{"name": "L", "children": [{"prefab": "Props/Pile"}, {"prefab": "Props/Pile"}]}]})";
  std::ofstream(dir / "Levels" / "Level_3.json")
      << R"({"objects": [{"prefab": "Props/Pile"}, {"name": "Paint", "components": [{"type": "MeshRenderer"}]}]})";
  // The totals are 3, 4 and 2. Level 2's own file holds no Rigidbody, so a count that did not
  // follow prefabs would choose level 1.
  app::BenchContext context(dir.string());
  EXPECT_EQ(context.BusiestLevel(), 2);
  EXPECT_EQ(context.BusiestLevelBodies(), 4);
  fs::remove_all(dir);
}

}  // namespace
