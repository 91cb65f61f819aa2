// The game killed at random moments (start-up, the win sequence, anywhere), again and again on
// one data folder, some runs on a full disk or a read-only folder: after every kill the settings
// pass SQLite's integrity check, Level never goes back, and Level and coins are what the traces
// say was stored. SINKHOLE_KILLS sets the number of kills (CI: 10; `make soak`: more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Disk { Normal, Full, ReadOnly };
enum class Moment { StartUp, WinSequence, Anywhere };

// Starts the game on `data` with its trace in `trace`; the child gets its disk trouble first.
pid_t StartGame(const fs::path& data, const fs::path& trace, Disk disk, int seed) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (disk == Disk::Full) {
    rlimit none{0, RLIM_INFINITY};  // no file may grow: every write fails as on a full disk
    setrlimit(RLIMIT_FSIZE, &none);
    signal(SIGXFSZ, SIG_IGN);
  }
  if (disk == Disk::ReadOnly && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SINKHOLE_CONTENT_DIR", SINKHOLE_TEST_CONTENT_DIR, 1);
  const std::string seedText = std::to_string(seed), dataText = data.string(), traceText = trace.string();
  // A day of game clock: a headless run is many times faster than real time, and must not end
  // by itself before its kill.
  execl(SINKHOLE_BINARY, SINKHOLE_BINARY, "run", "--scene", "GamePlay", "--autopilot", "--seconds", "86400", "--seed",
        seedText.c_str(), "--data-dir", dataText.c_str(), "--trace", traceText.c_str(), static_cast<char*>(nullptr));
  _exit(4);
}

bool TraceHas(const fs::path& trace, const std::string& fragment) {
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (line.find(fragment) != std::string::npos && !line.empty() && line.back() == '}') return true;
  return false;
}

// The last value of `key` that a trace says was stored, if any.
void LastStored(const fs::path& trace, const std::string& key, long long& value) {
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded() || record.value("type", "") != "prefs" || record.value("key", "") != key) continue;
    if (record["value"].is_number_integer()) value = record["value"].get<long long>();
  }
}

TEST(DurabilityTest, KilledAtRandomMomentsNothingStoredIsLost) {
  const char* kills = std::getenv("SINKHOLE_KILLS");
  const int count = kills ? std::atoi(kills) : 10;
  std::string pattern = (fs::path("/tmp") / "sinkhole-kills-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern, data = dir / "data", traces = dir / "traces";
  fs::create_directories(data);
  fs::create_directories(traces);
  fs::permissions(dir, fs::perms(0755));
  fs::permissions(traces, fs::perms::all);  // the read-only runs write their trace as another user

  std::mt19937 random(20261224);
  long long level = 0, coins = 50;  // what the traces say is stored so far (unset: 0 and 50)
  int wins = 0, diskRuns = 0;
  for (int k = 0; k < count; ++k) {
    const Disk disk = k % 5 == 3 ? Disk::Full : k % 5 == 4 ? Disk::ReadOnly : Disk::Normal;
    const Moment moment = static_cast<Moment>(k % 3);
    SCOPED_TRACE("kill " + std::to_string(k));
    if (disk == Disk::ReadOnly) fs::permissions(data, fs::perms(0555));
    const fs::path trace = traces / ("run-" + std::to_string(k) + ".jsonl");
    const pid_t child = StartGame(data, trace, disk, k);
    ASSERT_GT(child, 0);
    const auto started = Clock::now();
    auto wait = [&](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    if (moment == Moment::StartUp) {
      wait(std::uniform_int_distribution<int>(0, 60)(random));
    } else if (moment == Moment::WinSequence && disk != Disk::Full) {
      // (On a full disk the trace cannot grow either: no win can be seen, so it is killed anywhere.)
      // The win writes Level at once and the advance's coins 1.75 s of game clock later.
      while (!TraceHas(trace, "\"outcome\"") && Clock::now() - started < std::chrono::seconds(30)) wait(1);
      wait(std::uniform_int_distribution<int>(0, 90)(random));
    } else {
      wait(std::uniform_int_distribution<int>(0, 2500)(random));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before its kill: status " << status;
    if (disk == Disk::ReadOnly) fs::permissions(data, fs::perms(0755));
    diskRuns += disk != Disk::Normal;
    wins += TraceHas(trace, "\"outcome\"");

    long long tracedLevel = level, tracedCoins = coins;
    LastStored(trace, "Level", tracedLevel);
    LastStored(trace, "coins", tracedCoins);
    if (!fs::exists(data / "settings.sqlite")) continue;  // killed before the first write
    EXPECT_EQ(engine::SettingsStore::IntegrityCheck(data / "settings.sqlite"), "ok");
    std::vector<std::string> lines;
    auto store = engine::SettingsStore::Open(data, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    const long long storedLevel = store->GetInt("Level", 0), storedCoins = store->GetInt("coins", 50);
    store.reset();
    EXPECT_GE(storedLevel, level) << "Level went backwards";
    if (disk != Disk::Normal) {
      // Nothing could be stored this run, and nothing stored before was lost.
      EXPECT_EQ(storedLevel, level);
      EXPECT_EQ(storedCoins, coins);
      continue;
    }
    // A kill between a write reaching the disk and its trace record leaves that one write untraced.
    EXPECT_TRUE(storedLevel == tracedLevel || storedLevel == tracedLevel + 1) << storedLevel << " vs " << tracedLevel;
    EXPECT_TRUE(storedCoins == tracedCoins || storedCoins == tracedCoins + 50) << storedCoins << " vs " << tracedCoins;
    level = storedLevel;
    coins = storedCoins;
  }
  EXPECT_EQ(fs::exists(data / "settings.sqlite.damaged-1"), false);
  std::printf(
      "durability: %d kills (%d on a full disk or read-only folder), %d runs reached a win, Level %lld, "
      "coins %lld, nothing lost\n",
      count, diskRuns, wins, level, coins);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
