/*
 * Checks the local date and time used for a simulated device. Text is parsed to seconds and
 * formatted back, jumps such as "+3h59m" become seconds, and SimulatedDevice adds game time and
 * jumps to its starting wall clock. Clock events from a scenario drive those jumps and leave a
 * trace record; a separate check refuses bad ones before they are applied.
 */
#include <gtest/gtest.h>

#include "engine/automation/Trace.h"
#include "engine/device/DeviceSim.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/device/WallClock.h"
#include "engine/device/WallClockEvents.h"

namespace {

TEST(WallClock, ReadsAndWritesLocalDateTimesAndRejectsDaysThatDoNotExist) {
  const auto ten = engine::ParseLocalDateTime("2025-06-02T10:00:00");
  ASSERT_TRUE(ten);
  EXPECT_DOUBLE_EQ(*ten, engine::DeviceSim{}.wallClock) << "the sim's default";
  // Four hours less a quarter second is 13:59:59.75, which must not round up to 14:00:00.
  EXPECT_EQ(engine::FormatLocalDateTime(*ten + 4 * 3600 - 0.25), "2025-06-02T13:59:59") << "whole seconds, down";
  EXPECT_EQ(engine::FormatLocalDateTime(*ten + 14 * 3600), "2025-06-03T00:00:00");
  const auto leap = engine::ParseLocalDateTime("2024-02-29T23:59:59");
  ASSERT_TRUE(leap);
  EXPECT_EQ(engine::FormatLocalDateTime(*leap + 1), "2024-03-01T00:00:00");
  EXPECT_EQ(engine::FormatLocalDateTime(*ten + 1e300), "9999-12-31T23:59:59") << "a far jump stays readable";
  // The format is strict: fixed widths, a T, seconds present, no zone. The "+1" hour has the right
  // width, so it catches a number parser that accepts signs.
  for (const char* bad : {"2025-02-29T10:00:00", "2025-13-01T10:00:00", "2025-06-02T24:00:00", "2025-06-02T10:60:00",
                          "2025-06-02 10:00:00", "2025-06-02T10:00", "2025-06-02T10:00:00Z", "2025-6-02T10:00:00",
                          "2025-06-02T+1:00:00", ""})
    EXPECT_FALSE(engine::ParseLocalDateTime(bad)) << bad;
}

// Units run h, m, s, each at most once, after a plus sign; a bare number is seconds. So "+3h59m"
// is 10800 + 3540 = 14340, the same as the numeric row. Empty braces mean the jump is refused.
TEST(WallClock, AJumpIsHoursMinutesAndSecondsInOrderOrSecondsAndNeverBackward) {
  const struct {
    nlohmann::json jump;
    std::optional<double> seconds;
  } kCases[] = {
      {"+3h59m", 3 * 3600 + 59 * 60},
      {"+4h1m", 4 * 3600 + 60},
      {"+90s", 90},
      {"+1h30s", 3630},
      {"+2m", 120},
      {14340, 14340},
      {0.5, 0.5},
      {"+", {}},
      {"3h", {}},
      {"+1m2h", {}},
      {"+1h1h", {}},
      {"-1h", {}},
      {-1, {}},
      {"+1x", {}},
      {"+h", {}},
      {nullptr, {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(engine::ParseClockJump(c.jump), c.seconds) << c.jump.dump();
}

TEST(WallClock, TheSimulatedWallClockRunsWithTheGameClockAndEveryJumpIsTraced) {
  double clock = 0.0;
  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
  trace.observer = [&](const nlohmann::ordered_json& r) { records.push_back(r); };
  // The device calls the lambda for game time, so assigning to clock is what makes time pass here.
  engine::SimulatedDevice device(engine::DeviceSim{}, &trace, [&] { return clock; });
  clock = 2.0;
  EXPECT_EQ(engine::FormatLocalDateTime(device.wallClock()), "2025-06-02T10:00:02");
  engine::ScenarioEvent event;
  event.raw = {{"t", 2}, {"clock", "+3h59m"}};
  // The jump lands at game second 2: 10:00:02 plus 3h59m is the traced 13:59:02. One game second
  // later the device reads 13:59:03, so the jump shifts the clock without stopping it.
  ASSERT_TRUE(engine::ApplyClockEvent(event, device, &trace));
  clock = 3.0;
  EXPECT_EQ(engine::FormatLocalDateTime(device.wallClock()), "2025-06-02T13:59:03");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["type"], "clock");
  EXPECT_EQ(records[0]["wall"], "2025-06-02T13:59:02");
  event.raw = {{"t", 2}, {"network", "offline"}};
  EXPECT_FALSE(engine::ApplyClockEvent(event, device, &trace)) << "not a clock event";

  std::string error;
  auto scenario =
      engine::ParseScenario(R"({"events": [{"t": 1, "clock": "+1h"}, {"t": 2, "clock": "-1h"}]})", "clock.json", error);
  // Parsing accepts the backward jump; CheckClockEvents is what refuses it. Events count from 0,
  // so the second one is "event 1". Finding the text at position 0 makes it a prefix test.
  ASSERT_TRUE(scenario) << error;
  EXPECT_FALSE(engine::CheckClockEvents(*scenario, "clock.json", error));
  EXPECT_EQ(error.rfind("clock.json: event 1: clock: expected", 0), 0u) << error;
}

}  // namespace
