#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/RenderQuality.h"
#include "game/autopilot/AutopilotChoices.h"
#include "game/flow/LevelCount.h"

namespace app {

enum class Command { Play, Run, Verify, Autoplay, Bench, Help };

// A stored setting given with --set, already typed.
struct PresetSetting {
  std::string key;
  bool isText = false;
  int intValue = 0;
  std::string textValue;
};

// A --screenshot FILE@SECONDS: the first frame whose clock reaches `seconds` goes to `file`.
struct ScreenshotRequest {
  std::string file;
  double seconds = 0.0;
};

struct Options {
  Command command = Command::Play;
  std::string dataDir;            // empty: the per-user data folder
  std::optional<double> seconds;  // run: default 60
  std::string scene = "Consent";  // name or build index as given
  std::vector<PresetSetting> settings;
  unsigned long long seed = 0;
  std::vector<engine::FieldOverride> overrides;
  std::string scriptFile;
  std::string simFile;
  std::string traceFile;
  std::string startupMark;  // run, play: where to note the clock once the first GamePlay frame is done
  bool autopilot = false;
  game::AutopilotChoices autopilotChoices = game::AutopilotChoices::Decline;
  std::optional<int> quitAfterLevels;  // run: quit once this many levels have ended in a reload
  int levelsFirst = 1;                 // autoplay: the display numbers to play
  int levelsLast = game::kLevelCount;
  std::string contactSheet;  // autoplay: a PNG of every played level's start view (needs a display)
  int windowWidth = 540;
  int windowHeight = 960;
  bool render = false;  // run: draw every frame into a hidden window (implied by --screenshot)
  std::vector<ScreenshotRequest> screenshots;
  std::optional<engine::Quality> quality;  // empty: chosen from the renderer the driver reports
  bool json = false;                       // bench: one JSON object per row instead of the table
  std::vector<std::string> benchGroups;    // bench: measure only these groups of rows (empty: all)
};

// One entry of the command table: its name, what it selects and its help lines.
struct CommandEntry {
  const char* name;
  Command command;
  const char* help;  // lines separated by '\n'
};

// One entry of the option table. `value` names the argument in the help ("S", "FILE");
// a flag has none. `apply` stores the argument, or returns false with one line in `error`.
struct OptionEntry {
  const char* name;
  const char* value;
  const char* help;  // lines separated by '\n'
  bool (*apply)(Options& options, const std::string& value, std::string& error);
};

// The tables the parser and the help text are made from.
const std::vector<CommandEntry>& CommandTable();
const std::vector<OptionEntry>& OptionTable();

// Parses the command line. On a wrong option returns nullopt with one line in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();

}  // namespace app
