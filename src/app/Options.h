#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"

namespace app {

enum class Command { Play, Run, Verify, Autoplay, Help };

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
  std::string dataDir;                 // empty: the per-user data folder
  std::optional<double> seconds;       // run: default 60
  std::string scene = "Consent";       // name or build index as given
  std::vector<PresetSetting> settings;
  unsigned long long seed = 0;
  std::vector<engine::FieldOverride> overrides;
  std::string scriptFile;
  std::string simFile;
  std::string traceFile;
  bool autopilot = false;
  int levelsFirst = 1;  // autoplay: the display numbers to play
  int levelsLast = 60;
  std::string contactSheet;  // autoplay: a PNG of every played level's start view (needs a display)
  int windowWidth = 540;
  int windowHeight = 960;
  bool render = false;  // run: draw every frame into a hidden window (implied by --screenshot)
  std::vector<ScreenshotRequest> screenshots;
};

// Parses the command line. On a wrong option returns nullopt with one line in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();

}  // namespace app
