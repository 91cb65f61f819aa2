/*
 * Plays a range of levels one after another and reports how each ended. RunAutoplay makes sure of
 * the temporary folder and the contact sheet's display before any play. Autoplay then reads the
 * time limits, parses the content once and hands each level to PlayOne. PlayOne builds a fresh
 * GameApp, feeds it a clock of 60 frames per second until the trace reports an outcome or the
 * limit passes, and reads the counts out of the world. The exit status is 0 only when no level
 * ended in anything but "win" and a requested sheet was written.
 */
#include "app/Autoplay.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/ContactSheet.h"
#include "app/GameApp.h"
#include "engine/content/JsonText.h"
#include "game/hole/Collectables.h"
#include "game/hole/Scalar.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr double kDefaultLimitSeconds = 120.0;

// Per-level time limits written by the content generator (levels without one get the default).
std::vector<double> TimeLimits(const std::string& contentDir) {
  std::vector<double> limits;
  std::string error;
  const auto text = engine::ReadTextFile((fs::path(contentDir) / "Levels" / "AutoplayLimits.json").string(), error);
  const auto doc = text ? engine::ParseJsonText(*text, "AutoplayLimits.json", error) : std::nullopt;
  // Without a readable file the list stays empty and each level gets the default limit.
  if (!doc) return limits;
  // Entry i belongs to level i + 1, so an entry that is not a number still takes its place, with
  // the default; skipping it would shift the limits of the levels after it.
  if (doc->is_object() && doc->contains("seconds") && (*doc)["seconds"].is_array())
    for (const auto& v : (*doc)["seconds"]) limits.push_back(v.is_number() ? v.get<double>() : kDefaultLimitSeconds);
  return limits;
}

// The folder each level's fresh data folder goes in; empty with `why` set when there is none.
fs::path TempFolder(std::string& why) {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (!ec && fs::is_directory(temp, ec)) return temp;
  why = "no folder for temporary files (" + (ec ? ec.message() : temp.string() + " is not a folder") + "; set TMPDIR)";
  return {};
}

AutoplayResult PlayOne(const Options& base, const std::shared_ptr<GameContent>& content, int level, double limit,
                       ContactSheet* sheet) {
  AutoplayResult r;
  r.level = level;
  // Stands unless the observer below replaces it, so running past the limit needs no case of its
  // own.
  r.result = "timeout";
  std::error_code ec;
  std::string why;
  const fs::path temp = TempFolder(why);
  if (temp.empty()) {
    r.result = "error: " + why;
    return r;
  }
  const fs::path dir = temp / ("sinkhole-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  // Clears what an earlier process with the same id may have left, so that no saved progress leaks
  // into this play.
  fs::remove_all(dir, ec);
  Options o = base;
  o.command = Command::Run;
  o.scene = "GamePlay";
  o.autopilot = true;
  o.dataDir = dir.string();
  o.traceFile.clear();
  // Assigned, not appended: settings given in `base` are dropped. The stored Level counts from 0,
  // so level 5 is stored as 4.
  o.settings = {{"Level", false, level - 1, ""}};
  {
    // The enclosing braces end the app before its data folder is removed below.
    GameApp app(o, content);
    std::string error;
    if (!app.Init(error) || !app.StartFirstScene(error)) {
      r.result = "error: " + error;
      return r;
    }
    bool done = false;
    app.trace().observer = [&](const nlohmann::ordered_json& record) {
      // The first outcome is the one kept. The loop looks at `done` between frames, so the frame
      // that brings the outcome is still played to its end.
      if (record["type"] == "outcome" && !done) {
        done = true;
        r.result = record["result"].get<std::string>();
        r.seconds = record["t"].get<double>();
      }
    };
    for (uint64_t k = 0; !done; ++k) {
      // Game time worked out from the frame number, so no rounding error adds up and the machine's
      // speed has no say. With a limit of 120 the last frame played is k = 7200, at exactly 120 s.
      const double clock = static_cast<double>(k) / 60.0;
      if (clock > limit) break;
      app.Frame(clock);
      // The level is loaded in the first frame: that is the view the player first sees.
      if (k == 0 && sheet) sheet->Capture(app, level);
    }
    engine::World& world = app.world();
    if (auto* scalar = world.FindFirstActive<game::Scalar>()) {
      r.points = static_cast<int>(scalar->TotalPoints);
      r.growths = scalar->CurrentLevel;
    }
    for (engine::GameObject* root : world.RootObjects())
      for (auto* item : root->GetComponentsInChildren<game::Collectables>()) r.objectsLeft += item->isEffect ? 0 : 1;
    if (const game::DropProbe* probe = app.dropProbe()) r.drops = probe->tally();
  }
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace

std::vector<AutoplayResult> Autoplay(const Options& base, const std::string& contentDir, int first, int last,
                                     ContactSheet* sheet) {
  const auto limits = TimeLimits(contentDir);
  // Each level is a game of its own, as if in a process of its own (settings, trace, random
  // streams, persistent managers: all made afresh); only the content, parsed once, is shared.
  const auto content = std::make_shared<GameContent>(contentDir);
  std::vector<AutoplayResult> results;
  for (int level = first; level <= last; ++level) {
    // Level 1 reads entry 0, and levels past the end of the list get the default. Level numbers
    // must start at 1 or above.
    const double limit = level - 1 < static_cast<int>(limits.size()) ? limits[level - 1] : kDefaultLimitSeconds;
    results.push_back(PlayOne(base, content, level, limit, sheet));
  }
  return results;
}

int RunAutoplay(const Options& options, const std::string& contentDir) {
  std::string why;
  if (TempFolder(why).empty()) {
    std::fprintf(stderr, "sinkhole: autoplay: %s\n", why.c_str());
    return 1;
  }
  std::unique_ptr<ContactSheet> sheet;
  if (!options.contactSheet.empty()) {
    std::string error;
    // Opened before the first level, so a missing display ends the run at once and not after all
    // the play.
    sheet = ContactSheet::Open(error);
    if (!sheet) {
      std::fprintf(stderr, "sinkhole: --contact-sheet needs a display: %s (try xvfb-run)\n", error.c_str());
      return 1;
    }
  }
  const auto results = Autoplay(options, contentDir, options.levelsFirst, options.levelsLast, sheet.get());
  std::printf("%-6s %-14s %8s %7s %8s %8s %6s %6s %6s %7s %6s\n", "level", "result", "seconds", "points", "growths",
              "left", "sunk", "rose", "wedged", "toppled", "walled");
  int lost = 0;
  for (const auto& r : results) {
    const game::DropTally& d = r.drops;
    std::printf("%-6d %-14s %8.2f %7d %8d %8d %6d %6d %6d %7d %6d\n", r.level, r.result.c_str(), r.seconds, r.points,
                r.growths, r.objectsLeft, d.sunk, d.roseBack, d.wedged, d.toppled, d.inWall);
    // Timeouts and errors count as lost too, not just failed levels.
    lost += r.result != "win";
  }
  std::printf("%d of %zu levels won\n", static_cast<int>(results.size()) - lost, results.size());
  int status = lost == 0 ? 0 : 1;
  if (sheet) {
    std::string error;
    // Written even when levels were lost; a failure here changes the exit status, but the table is
    // already out.
    if (!sheet->Write(options.contactSheet, error)) {
      std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace app
