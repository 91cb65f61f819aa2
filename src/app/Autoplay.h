#pragma once
#include <string>
#include <vector>

#include "app/Options.h"
#include "game/automation/DropProbe.h"

namespace app {

class ContactSheet;

// One level played headlessly by the autopilot from a fresh data folder.
struct AutoplayResult {
  int level = 0;
  std::string result;  // "win", "fail", "fail_boundary" or "timeout"
  double seconds = 0.0;
  int points = 0;
  int growths = 0;
  int objectsLeft = 0;
  game::DropTally drops;
};

// Plays each level of [first, last] (display numbers) with the stored Level
// set to the level's number - 1, up to its time limit. With a `sheet`, each
// level's first frame is also drawn into it; the play is the same either way.
std::vector<AutoplayResult> Autoplay(const Options& base, const std::string& contentDir, int first, int last,
                                     ContactSheet* sheet = nullptr);
// `sinkhole autoplay`: prints the table (and writes --contact-sheet); non-zero
// when any level was not won in time, or the sheet was asked for and not written.
int RunAutoplay(const Options& options, const std::string& contentDir);

}  // namespace app
