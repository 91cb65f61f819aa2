/*
 * Checks how memory pressure becomes a warning. ParseSomeAvg10 pulls one number out of the
 * pressure text, MemoryPressureWatch polls a file holding such text and reports when a squeeze
 * starts, and LowMemoryNotification passes a warning on to its listeners. Time is handed to Poll
 * as an argument, so the tests never wait.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/LowMemoryNotification.h"
#include "engine/device/MemoryPressure.h"

namespace {

namespace fs = std::filesystem;

// The second row puts the full line first, so the line is found by its label, not its place. A
// missing or malformed number gives nullopt, distinct from a real 0.0; "1,5" must not be read as
// 1.
TEST(MemoryPressure, ReadsSomeAvg10AndNothingElse) {
  const struct {
    const char* text;
    std::optional<double> avg10;
  } kCases[] = {
      {"some avg10=12.50 avg60=3.00 avg300=1.00 total=123\nfull avg10=1.00 avg60=0.00 avg300=0.00 total=4\n", 12.5},
      {"full avg10=99.00 avg60=0.00 avg300=0.00 total=4\nsome avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", 0.0},
      {"some avg60=3.00 total=1\n", std::nullopt},
      {"some avg10= avg60=3.00\n", std::nullopt},
      {"some avg10=1,5 avg60=3.00\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(engine::ParseSomeAvg10(c.text), c.avg10) << c.text;
}

TEST(MemoryPressure, WarnsOnceASqueezeBeginsCheckingOnceASecond) {
  // The process id keeps test processes running side by side from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("pressure-" + std::to_string(::getpid()));
  auto write = [&](double avg10) {
    std::ofstream(file) << "some avg10=" << avg10 << " avg60=0.00 avg300=0.00 total=1\n";
  };
  engine::MemoryPressureWatch watch(file);
  write(10.0);  // at the threshold is not above it
  EXPECT_FALSE(watch.Poll(0.0));
  write(30.0);
  EXPECT_FALSE(watch.Poll(0.5)) << "read again only a second after the last check";
  EXPECT_TRUE(watch.Poll(1.0));
  EXPECT_FALSE(watch.Poll(2.0)) << "the same squeeze warns once";
  // Falling to 2 ends the squeeze and arms the watch again; without this poll the 11 below would
  // count as the old one.
  write(2.0);
  EXPECT_FALSE(watch.Poll(3.0));
  write(11.0);
  EXPECT_TRUE(watch.Poll(4.0)) << "a new squeeze warns again";
  fs::remove(file);
  EXPECT_FALSE(engine::MemoryPressureWatch(file).Poll(0.0)) << "no pressure file, no warning";
}

TEST(MemoryPressure, AListenerThatUnsubscribedHearsNoMore) {
  engine::LowMemoryNotification notification;
  int first = 0, second = 0;
  const int id = notification.Subscribe([&] { ++first; });
  notification.Subscribe([&] { ++second; });
  notification.Raise();
  notification.Unsubscribe(id);
  notification.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
