/*
 * Writes the same records through two logs, one whose trace has an observer and one whose trace
 * has none, then compares the two files line by line. A second pass gives both logs a null trace,
 * so the comparison also covers records without time and frame. Fixed clock and frame sources make
 * the files comparable as raw text. The first line is also held against a literal, so both files
 * changing in the same way would still fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/automation/Trace.h"
#include "sdk/AnalyticsLog.h"

namespace {

namespace fs = std::filesystem;
using sdk::LogField;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A flat record is written straight into the file while no one reads the trace: its line must
// be the one the JSON form writes (which the trace's readers get), byte for byte.
TEST(AnalyticsLog, AFlatRecordWritesTheSameLineWhetherOrNotTheTraceIsRead) {
  const fs::path dir = fs::temp_directory_path() / ("sinkhole-analytics-log-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const LogField::Texts defaults{{"adtimer", "45"}, {"note", "tab\there"}};
  const LogField::Texts none;
  // Some of these bytes have short JSON escapes, 0x01 and 0x1f need the long numeric form, and
  // 0x7f may stand unescaped, so the comparison covers all three cases.
  const std::string controls("\n\r\b\f\x01\x1f\x7f", 7);
  const std::vector<std::vector<LogField>> kRecords{
      {{"sdk", "analytics"}, {"call", "set_user_property"}, {"name", "sign_up_method"}, {"value", "Google"}},
      {{"call", "enable_collection"}, {"enabled", true}, {"off", false}},
      {{"cache_seconds", 0.0}, {"delay", 0.25}, {"tiny", 1e-300}, {"big", 12345678901234567.0}},
      {{"defaults", defaults}, {"empty", none}},
      {{"quotes", "a\"b\\c"}, {"controls", controls}},
      {{"accents", "café ☕"}, {"broken", "\xff\xfe ok"}},
  };
  for (const bool withTrace : {true, false}) {
    SCOPED_TRACE(withTrace ? "with a trace" : "without one");
    engine::Trace readTrace, quietTrace;
    for (engine::Trace* t : {&readTrace, &quietTrace}) {
      // 4.4833333 must come out as 4.483 in the expected line, so the shortening to three decimals
      // is covered too.
      t->clock = [] { return 4.4833333; };
      t->frame = [] { return uint64_t{269}; };
    }
    readTrace.observer = [](const nlohmann::ordered_json&) {};
    sdk::AnalyticsLog read(withTrace ? &readTrace : nullptr), quiet(withTrace ? &quietTrace : nullptr);
    std::string error;
    ASSERT_TRUE(read.OpenFile(dir / "read.jsonl", 0, error)) << error;
    ASSERT_TRUE(quiet.OpenFile(dir / "quiet.jsonl", 0, error)) << error;
    for (const auto& fields : kRecords) {
      read.Write("sdk", fields);
      quiet.Write("sdk", fields);
    }
    // Both logs are still open here, so the records must reach the file without waiting for a
    // close.
    const auto expected = Lines(dir / "read.jsonl");
    ASSERT_EQ(expected.size(), kRecords.size());
    EXPECT_EQ(Lines(dir / "quiet.jsonl"), expected);
    EXPECT_EQ(expected[0], withTrace ? R"({"t":4.483,"frame":269,"type":"sdk","sdk":"analytics",)"
                                       R"("call":"set_user_property","name":"sign_up_method","value":"Google"})"
                                     : R"({"type":"sdk","sdk":"analytics","call":"set_user_property",)"
                                       R"("name":"sign_up_method","value":"Google"})");
    fs::remove(dir / "read.jsonl");
    fs::remove(dir / "quiet.jsonl");
  }
  fs::remove_all(dir);
}

}  // namespace
