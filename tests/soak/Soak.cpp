// The soak: consecutive levels in one process, played by the autopilot from a fresh data
// folder, each won level moving on as its result screen's button would. Prints the resident
// memory at every tenth level and, from level 60 on, its spread. Used by `make soak`, with the
// sanitizer build for a clean run and the release build for the memory curve. Fails unless
// every level was won.
//   soak [LEVELS=500]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int levels = argc > 1 ? std::atoi(argv[1]) : 500;
  std::error_code ec;
  const fs::path data = fs::temp_directory_path(ec) / ("sinkhole-soak-" + std::to_string(getpid()));
  fs::remove_all(data, ec);
  app::Options options;
  options.command = app::Command::Run;
  options.scene = "GamePlay";
  options.autopilot = true;
  options.dataDir = data.string();
  app::GameApp app(options, SINKHOLE_SOAK_CONTENT_DIR);
  std::string error;
  if (!app.Init(error) || !app.StartFirstScene(error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 2;
  }
  int played = 0, won = 0;
  double outcomeAt = -1.0, levelStartedAt = 0.0;
  bool reloaded = false;
  app.trace().observer = [&](const nlohmann::ordered_json& record) {
    const std::string type = record["type"].get<std::string>();
    if (type == "outcome" && outcomeAt < 0) {
      outcomeAt = record["t"].get<double>();
      won += record["result"] == "win";
      ++played;
    } else if (type == "scene") {
      reloaded = true;
    }
  };
  std::vector<double> memory;  // after each level
  constexpr double kLevelLimit = 240.0, kScreenWait = 4.0;
  for (uint64_t k = 0; static_cast<int>(memory.size()) < levels; ++k) {
    const double clock = static_cast<double>(k) / 60.0;
    app.Frame(clock);
    const bool stuck = outcomeAt < 0 && clock - levelStartedAt > kLevelLimit;
    if (outcomeAt >= 0 && reloaded) {
      // The game moved on by itself (the early levels advance after a win).
    } else if (stuck || (outcomeAt >= 0 && clock - outcomeAt > kScreenWait)) {
      if (stuck) ++played;
      app.world().scenes().LoadScene("GamePlay");  // as the result screen's button does, after the stored Level
    } else {
      continue;
    }
    outcomeAt = -1.0;
    reloaded = false;
    levelStartedAt = clock;
    memory.push_back(ResidentMegabytes());
    if (memory.size() % 10 == 0) std::printf("level %4d  won %4d  resident %7.1f MB\n", played, won, memory.back());
    std::fflush(stdout);
  }
  std::printf("soak: %d levels in one process, %d won", played, won);
  if (memory.size() > 60) {
    const auto [low, high] = std::minmax_element(memory.begin() + 59, memory.end());
    std::printf("; resident memory from level 60 on: %.1f to %.1f MB", *low, *high);
  }
  std::printf("\n");
  fs::remove_all(data, ec);
  return won == played ? 0 : 1;  // a level the autopilot cannot win here is a fault of the run
}
