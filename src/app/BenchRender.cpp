#include "app/BenchRender.h"

#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/BenchGame.h"
#include "app/RenderCost.h"
#include "engine/platform/Window.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Each frame of `count` from the game's next one, in seconds of wall time.
std::vector<double> FrameTimes(BenchGame& g, int count) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    g.Frame();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return times;
}

// The median frame of a level in play: six seconds from its second one.
double MedianFrame(BenchContext& context, int level, std::string& error) {
  BenchGame g(context.contentDir(), level, /*autopilot=*/true);
  if (!g.error().empty()) return error = g.error(), NAN;
  g.Frames(60);
  return Median(FrameTimes(g, 360));
}

struct ChildRun {
  Clock::time_point started;  // just before the child was spawned
  double seconds = NAN;
  long peakKilobytes = 0;  // the child's resident peak
  bool ok = false;
  std::string failure;  // why not, when not ok
};

// This binary with `args`, its output dropped; waits for it.
ChildRun RunThisBinary(const std::vector<std::string>& args) {
#ifdef __EMSCRIPTEN__
  (void)args;
  return {};  // a page starts no processes
#else
  std::vector<char*> argv;
  std::string self = "/proc/self/exe";
  argv.push_back(self.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  pid_t pid = 0;
  const auto start = run.started = Clock::now();
  const int spawned = posix_spawn(&pid, self.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run.failure = "it could not be started", run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run.failure = "it could not be waited for", run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok)
    run.failure = WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                                    : "it was ended by signal " + std::to_string(WTERMSIG(status));
  return run;
#endif
}

fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("sinkhole-bench-" + std::to_string(::getpid()) + "-" + name);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return dir;
}

}  // namespace

void MeasureLoadHitch(BenchContext& context, std::vector<BenchRow>& rows) {
  // Loaded a few times over: a frame that is slow because of the load is slow every time,
  // one that met another process on the machine is not, so each frame counts at its fastest.
  constexpr int kLoads = 5, kFirstSecond = 60, kLater = 300;
  const int level = context.BusiestLevel();
  BenchRow row{"worst frame in the first second after loading level " + std::to_string(level) +
                   " (headless, autopilot; each frame at its fastest of " + std::to_string(kLoads) + " loads)",
               "ms",
               NAN,
               NAN,
               "that level's median frame",
               {BenchGoal::Kind::AtMost, 2.0}};
  std::vector<double> fastest(kFirstSecond + kLater, INFINITY);
  for (int load = 0; load < kLoads; ++load) {
    BenchGame g(context.contentDir(), level, /*autopilot=*/true);  // its first frame loads the level
    if (!g.error().empty()) break;
    const std::vector<double> times = FrameTimes(g, kFirstSecond + kLater);
    for (size_t i = 0; i < times.size(); ++i) fastest[i] = std::min(fastest[i], times[i]);
  }
  if (std::isfinite(fastest.front())) {
    row.value = *std::max_element(fastest.begin(), fastest.begin() + kFirstSecond) * 1e3;
    row.floor = Median(fastest) * 1e3;  // every frame of the six seconds, the first one's too
  }
  rows.push_back(row);
}

namespace {

// Seconds from spawning this binary with `args` to the monotonic time its --startup-mark file
// notes (the first GamePlay frame done); NaN when the run failed or wrote no mark.
double SecondsToFirstGameplayFrame(std::vector<std::string> args, const fs::path& mark) {
  std::error_code ec;
  fs::remove(mark, ec);
  args.insert(args.end(), {"--startup-mark", mark.string()});
  const ChildRun run = RunThisBinary(args);
  const json noted = json::parse(std::ifstream(mark), nullptr, false);
  if (!run.ok || !noted.is_object() || !noted.value("monotonic", json()).is_number()) return NAN;
  const double started = std::chrono::duration<double>(run.started.time_since_epoch()).count();
  return noted["monotonic"].get<double>() - started;
}

}  // namespace

void MeasureStartUp(BenchContext& context, std::vector<BenchRow>& rows) {
  // A player's frame is a drawn one: a headless frame of level 1 (about 0.1 ms) would ask for a
  // start-up shorter than the process's own loading and SDL's start. Drawn as the software-frame
  // row draws (that row's settings, which only the bench's first window reads).
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  BenchRow row{"run --scene GamePlay --seconds 0 from process start to its first GamePlay frame (median of 5)",
               "ms",
               NAN,
               NAN,
               "one GamePlay frame of level 1 as play shows it: the frame and its picture at 540x960",
               {BenchGoal::Kind::AtMost, 30.0}};
  const fs::path data = FreshFolder("start-up"), mark = FreshFolder("start-up-mark");
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    std::error_code ec;
    fs::remove_all(data, ec);
    const double seconds = SecondsToFirstGameplayFrame(
        {"run", "--scene", "GamePlay", "--seconds", "0", "--data-dir", data.string()}, mark);
    if (!std::isnan(seconds)) runs.push_back(seconds);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(mark, ec);
  row.value = Median(runs) * 1e3;
  std::string error;
  const double headless = MedianFrame(context, 1, error);
  FrameCostRequest request;
  request.level = 1;
  if (const auto cost = MeasureFrameCost(context.contentDir(), request, error)) {
    row.floor = (headless + cost->pictureSeconds) * 1e3;
    char text[160];
    std::snprintf(text, sizeof text, " (%s, quality %s; %.0fx a headless frame of %.3f ms)", cost->renderer.c_str(),
                  engine::QualityName(cost->quality), row.value / (headless * 1e3), headless * 1e3);
    row.figure += text;
  } else {
    row.value = NAN;  // beside no floor it says nothing
    row.figure += " (not measured: " + error + ")";
  }
  rows.push_back(row);
}

void MeasureSoftwareFrame(BenchContext& context, std::vector<BenchRow>& rows) {
  // Read when the first GL context is made: this row's window is the bench's first.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  const int level = context.BusiestLevel();
  BenchRow row{"software-rendered frame of level " + std::to_string(level) + ", 540x960, " +
                   std::getenv("LP_NUM_THREADS") + " threads",
               "ms",
               NAN,
               NAN,
               "the bare draw of the same frames",
               {BenchGoal::Kind::AtMost, 1.5}};
  FrameCostRequest request;
  request.level = level;
  std::string error;
  if (const auto cost = MeasureFrameCost(context.contentDir(), request, error)) {
    row.figure += " (" + cost->renderer + ", quality " + engine::QualityName(cost->quality) + ")";
    row.value = cost->pictureSeconds * 1e3;
    row.floor = cost->bareSeconds * 1e3;
  } else {
    row.figure += " (not measured: " + error + ")";
  }
  rows.push_back(row);
}

void MeasurePlayMemory(BenchContext& context, std::vector<BenchRow>& rows) {
  const int level = context.BusiestLevel();
  BenchRow row{"resident memory at its peak, play on level " + std::to_string(level) + " for 20 s",
               "MB",
               NAN,
               std::nullopt,
               "",
               {BenchGoal::Kind::AtMost, 150.0}};
  // Drawn as the software-frame row draws, whichever rows ran before (read by the child's GL).
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  // The display stays open while the child runs: Xvfb resets whenever its last client leaves,
  // refusing connections meanwhile, and the child's window would then find only SDL's offscreen driver.
  std::string error;
  const auto display = engine::Window::HoldDisplay(error);
  if (!display) {
    row.figure += " (not measured: " + error + ")";
    rows.push_back(row);
    return;
  }
  ChildRun run;
  for (int attempt = 0; attempt < 2 && !run.ok; ++attempt) {  // once more after a failed run
    const fs::path data = FreshFolder("play");
    run = RunThisBinary({"play", "--scene", "GamePlay", "--set", "Level=" + std::to_string(level - 1), "--autopilot",
                         "--seconds", "20", "--data-dir", data.string()});
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  if (run.ok)
    row.value = static_cast<double>(run.peakKilobytes) / 1024.0;
  else
    row.figure += " (not measured: play failed twice; " + run.failure + ")";
  rows.push_back(row);
}

}  // namespace app
