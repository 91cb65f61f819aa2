/*
 * Turns the command line into an Options value, or into one error line. CommandTable and
 * OptionTable serve both parsing and help: ParseOptions looks up each option there, takes the
 * following argument as its value when the row names one, and calls the row's apply function,
 * which checks the text where needed and stores it. Parsing stops at the first refusal. Options
 * are applied in the order given, so a repeated one overwrites its earlier value unless its field
 * is a list.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/Bench.h"
#include "game/flow/PrefsKeys.h"

namespace app {

namespace {

// from_chars takes no leading space or plus sign and reports overflow as an error; the end check
// refuses trailing text, so "12x" fails although it has already put 12 in out. Use out only when
// this returns true.
bool ParseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && !s.empty();
}

// A finite number written in full: "nan", "inf" and "1e999" are refused.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // stod stops at the first character it cannot use, so "3s" gives used = 1 of 2 and is refused.
    // It skips leading spaces but counts them in used, so " 3" passes.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Splits at the first '=', so the value may contain more of them or be empty. The key decides the
// type where it is a text key or a table key; for other keys the look of the value decides, so 5
// is stored as an integer and 5a as text.
std::optional<PresetSetting> ParseSet(const std::string& arg, std::string& error) {
  const size_t eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--set " + arg + ": expected KEY=VALUE";
    return std::nullopt;
  }
  PresetSetting s;
  s.key = arg.substr(0, eq);
  const std::string value = arg.substr(eq + 1);
  long long n = 0;
  // The int range is checked on the wide number, before the casts below could cut it. 3000000000
  // is therefore refused for a table key but kept as text for a key in neither group.
  const bool isInt = ParseInt(value, n) && n >= INT32_MIN && n <= INT32_MAX;
  if (game::keys::IsTextKey(s.key)) {
    s.isText = true;
    s.textValue = value;
  } else if (game::keys::IsTableKey(s.key)) {
    if (!isInt) {
      error = "--set " + arg + ": " + s.key + " is an integer setting";
      return std::nullopt;
    }
    // Both ends of a range are allowed. A table key without a row here is bound only by the int
    // range.
    for (const auto& r : game::keys::kStoredRanges)
      if (s.key == r.key && (n < r.least || n > r.most)) {
        error =
            "--set " + arg + ": " + s.key + " runs from " + std::to_string(r.least) + " to " + std::to_string(r.most);
        return std::nullopt;
      }
    s.intValue = static_cast<int>(n);
  } else if (isInt) {
    s.intValue = static_cast<int>(n);
  } else {
    s.isText = true;
    s.textValue = value;
  }
  return s;
}

// For Board/Hole:Mover.speed=4 the colon is at 10, the dot at 16 and the '=' at 22, giving the
// path Board/Hole, the component Mover, the field speed and the value 4. None of the three names
// may be empty.
std::optional<engine::FieldOverride> ParseOverride(const std::string& arg, std::string& error) {
  // OBJECTPATH:Component.field=VALUE
  const size_t colon = arg.find(':');
  // The '=' and the dot are searched from the colon on, so the object path may contain either. A
  // dot past the '=' belongs to the value, as in A:B=1.5, which is refused below because the field
  // is missing.
  const size_t eq = arg.find('=', colon == std::string::npos ? 0 : colon);
  const size_t dot = colon == std::string::npos ? std::string::npos : arg.find('.', colon);
  if (colon == std::string::npos || colon == 0 || dot == std::string::npos || eq == std::string::npos || dot > eq ||
      dot == colon + 1 || eq == dot + 1) {
    error = "--override " + arg + ": expected OBJECTPATH:Component.field=VALUE";
    return std::nullopt;
  }
  engine::FieldOverride o;
  o.objectPath = arg.substr(0, colon);
  o.component = arg.substr(colon + 1, dot - colon - 1);
  o.field = arg.substr(dot + 1, eq - dot - 1);
  // Quotation marks inside the value force a text: 7 becomes a number, "7" a string. An empty
  // value is not JSON and becomes an empty text.
  const std::string value = arg.substr(eq + 1);
  // JSON when it parses (true, 7, [1,2], {"ref": ...}), otherwise a plain text.
  o.value = nlohmann::json::parse(value, nullptr, /*allow_exceptions=*/false);
  if (o.value.is_discarded()) o.value = value;
  return o;
}

// Each option's argument, checked and stored; the error texts are part of the command line's contract.
bool Fail(std::string& error, const std::string& line) {
  error = line;
  return false;
}

bool ApplySeconds(Options& o, const std::string& v, std::string& error) {
  double s = 0;
  if (!ParseDouble(v, s) || s < 0) return Fail(error, "--seconds " + v + ": expected a number of at least 0");
  o.seconds = s;
  return true;
}

bool ApplySeed(Options& o, const std::string& v, std::string& error) {
  long long n = 0;
  // Read as a signed number, so seeds reach 9223372036854775807, not the full unsigned range.
  if (!ParseInt(v, n) || n < 0) return Fail(error, "--seed " + v + ": expected a whole number of at least 0");
  o.seed = static_cast<unsigned long long>(n);
  return true;
}

bool ApplySet(Options& o, const std::string& v, std::string& error) {
  auto s = ParseSet(v, error);
  if (s) o.settings.push_back(*s);
  return s.has_value();
}

bool ApplyOverride(Options& o, const std::string& v, std::string& error) {
  auto ov = ParseOverride(v, error);
  if (ov) o.overrides.push_back(*ov);
  return ov.has_value();
}

// Accepts one level or a range: 7 gives 7 to 7, and 3-9 gives 3 to 9. A leading minus counts as
// the dash, so -3 has an empty first half and is refused as malformed.
bool ApplyLevels(Options& o, const std::string& v, std::string& error) {
  const size_t dash = v.find('-');
  long long first = 0, last = 0;
  const bool single = dash == std::string::npos && ParseInt(v, first);
  if (single) last = first;
  const std::string count = std::to_string(game::kLevelCount);
  if (!single &&
      (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) || !ParseInt(v.substr(dash + 1), last)))
    return Fail(error, "--levels " + v + ": expected A-B, e.g. 1-" + count);
  // Together the three tests put both numbers within 1 to kLevelCount, before the casts to int. A
  // reversed range such as 9-3 is refused here too.
  if (first < 1 || last > game::kLevelCount || first > last)
    return Fail(error, "--levels " + v + ": levels run from 1 to " + count);
  o.levelsFirst = static_cast<int>(first);
  o.levelsLast = static_cast<int>(last);
  return true;
}

bool ApplyContactSheet(Options& o, const std::string& v, std::string& error) {
  if (v.empty()) return Fail(error, "--contact-sheet: expected a file name, e.g. sheet.png");
  o.contactSheet = v;
  return true;
}

bool ApplyWindow(Options& o, const std::string& v, std::string& error) {
  const size_t x = v.find('x');
  long long w = 0, h = 0;
  // The limits are tested before the casts to int; 16 and 16384 themselves are accepted.
  if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
      w > 16384 || h > 16384)
    return Fail(error, "--window " + v + ": expected WIDTHxHEIGHT in pixels, e.g. 540x960");
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
  return true;
}

bool ApplyScreenshot(Options& o, const std::string& v, std::string& error) {
  // The last '@' splits, so a file name may contain one.
  const size_t at = v.rfind('@');
  double s = 0;
  if (at == std::string::npos || at == 0 || !ParseDouble(v.substr(at + 1), s) || s < 0)
    return Fail(error, "--screenshot " + v + ": expected FILE@SECONDS, e.g. shot.png@3");
  o.screenshots.push_back({v.substr(0, at), s});
  o.render = true;
  return true;
}

bool ApplyAutopilotChoices(Options& o, const std::string& v, std::string& error) {
  if (v == "decline")
    o.autopilotChoices = game::AutopilotChoices::Decline;
  else if (v == "random")
    o.autopilotChoices = game::AutopilotChoices::Random;
  else
    return Fail(error, "--autopilot-choices " + v + ": expected decline or random");
  o.autopilot = true;
  return true;
}

bool ApplyQuitAfterLevels(Options& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!ParseInt(v, n) || n < 1 || n > 1000000)
    return Fail(error, "--quit-after-levels " + v + ": expected a whole number from 1 to 1000000");
  o.quitAfterLevels = static_cast<int>(n);
  return true;
}

bool ApplyQuality(Options& o, const std::string& v, std::string& error) {
  // The field stays empty when the option is not given, and GameView::Open then picks a level from
  // the renderer's name.
  o.quality = engine::ParseQuality(v);
  if (!o.quality) return Fail(error, "--quality " + v + ": expected low, medium or high");
  return true;
}

// The list of names grows while the search runs, so it is complete exactly when nothing matched
// and the error needs it. Naming a group twice stores it twice.
bool ApplyBenchGroup(Options& o, const std::string& v, std::string& error) {
  std::string names;
  for (const BenchEntry& entry : BenchTable()) {
    if (v == entry.name) return o.benchGroups.push_back(v), true;
    names += names.empty() ? entry.name : std::string(", ") + entry.name;
  }
  return Fail(error, "--only " + v + ": expected one of " + names);
}

// Help lines start at this column; a longer name and argument get a line of their own.
constexpr size_t kHelpColumn = 20;

// Pads the label and puts each line of help beside or under it. With its indent, "--scene
// NAME|INDEX" is exactly 20 characters, so it keeps its line and the help starts after 22, two
// spaces being the least gap.
void AppendEntry(std::string& out, const std::string& label, const std::string& help) {
  std::string line = "  " + label;
  if (line.size() > kHelpColumn) {
    out += line + "\n";
    line.clear();
  }
  size_t start = 0;
  // With no newline left, end is help.size() and start moves one past it, which ends the loop. An
  // empty help still writes one line, so the label is not lost.
  while (start <= help.size()) {
    const size_t end = std::min(help.find('\n', start), help.size());
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    out += line + help.substr(start, end - start) + "\n";
    line.clear();
    start = end + 1;
  }
}

const OptionEntry* FindOption(const std::string& name) {
  for (const OptionEntry& option : OptionTable())
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

// Row order is the order in the help text. A name added here parses at once, but Main must also
// handle its Command.
const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table{
      {"play", Command::Play, "the game in a window (the default)"},
      {"run", Command::Run,
       "headless: no window, no audio device, as fast as the machine allows,\n"
       "deterministic for a given seed, settings and inputs (frame k is at k/60 s)"},
      {"verify", Command::Verify,
       "load every scene and level template, check every field and reference;\n"
       "one line per problem, non-zero exit when there is any"},
      {"autoplay", Command::Autoplay,
       "play levels headlessly with the autopilot, each from a fresh data folder,\n"
       "print a table and exit non-zero if any level is not won within its time limit"},
      {"bench", Command::Bench,
       "measure every performance figure beside its floor in one run, print the\n"
       "table and exit non-zero if any goal does not hold (a few minutes)"},
      {"help", Command::Help, "this text"},
  };
  return table;
}

// A null value name marks a flag, for which ParseOptions takes no further argument and passes an
// empty string.
const std::vector<OptionEntry>& OptionTable() {
  // Static and built before the table, so the c_str() pointer in the --levels row stays valid as
  // long as the table.
  static const std::string levelsHelp =
      "autoplay: the levels to play (default 1-" + std::to_string(game::kLevelCount) + ")";
  static const std::vector<OptionEntry> table{
      {"--data-dir", "DIR",
       "where settings.sqlite and every other file the game writes live\n(default: the per-user data folder)",
       [](Options& o, const std::string& v, std::string& error) {
         if (v.empty()) return Fail(error, "--data-dir: expected a folder name");
         // The comma operator stores first and then yields true, which means accepted; other short
         // rows do the same.
         return o.dataDir = v, true;
       }},
      {"--seconds", "S", "run S seconds of game clock, then quit cleanly (run: default 60)", ApplySeconds},
      {"--scene", "NAME|INDEX", "the first scene (default \"Consent\")",
       [](Options& o, const std::string& v, std::string&) { return o.scene = v, true; }},
      {"--set", "KEY=VALUE", "store a setting before start (repeatable)", ApplySet},
      {"--seed", "N", "seed of every random stream (default 0)", ApplySeed},
      {"--override", "OBJECTPATH:Component.field=VALUE",
       "set a configured field once its object is created (repeatable)", ApplyOverride},
      {"--script", "FILE", "a scenario of timed input events (JSON)",
       [](Options& o, const std::string& v, std::string&) { return o.scriptFile = v, true; }},
      {"--sim", "FILE", "simulation settings for devices and outside SDKs (JSON)",
       [](Options& o, const std::string& v, std::string&) { return o.simFile = v, true; }},
      {"--trace", "FILE", "write the trace as JSON lines to FILE, or - for stdout",
       [](Options& o, const std::string& v, std::string&) { return o.traceFile = v, true; }},
      {"--startup-mark", "FILE",
       "run, play: once the first GamePlay frame is done (and shown, when drawn), write\n"
       "the system's monotonic clock to FILE, so a caller can time the start-up",
       [](Options& o, const std::string& v, std::string& e) {
         return v.empty() ? Fail(e, "--startup-mark: expected a file") : (o.startupMark = v, true);
       }},
      {"--window", "WxH", "screen size in pixels (default 540x960)", ApplyWindow},
      {"--autopilot", nullptr, "a built-in player steers through the pointer, as a person would",
       [](Options& o, const std::string&, std::string&) { return o.autopilot = true; }},
      {"--autopilot-choices", "decline|random",
       "what the autopilot presses where a player chooses (implies --autopilot):\n"
       "decline says \"No thanks\" to every reward (the default); random presses any\n"
       "button a result or the skins screen offers, and now and then the HUD's,\n"
       "drawn from the autopilot's random stream of --seed",
       ApplyAutopilotChoices},
      {"--quit-after-levels", "N",
       "run: quit cleanly once N levels have ended in a reload (--seconds still bounds the run)", ApplyQuitAfterLevels},
      {"--render", nullptr,
       "run: draw every frame into a hidden window of --window size, keeping\n"
       "run's clock and determinism (needs a display: use xvfb-run without one)",
       [](Options& o, const std::string&, std::string&) { return o.render = true; }},
      {"--screenshot", "FILE@SECONDS", "write the frame at that clock time as a PNG (repeatable; implies --render)",
       ApplyScreenshot},
      {"--quality", "low|medium|high",
       "the picture's polish: multisampling, shadow taps and shadow-map size\n"
       "(default: high on a GPU, low on a software renderer such as Mesa's llvmpipe)",
       ApplyQuality},
      {"--levels", "A-B", levelsHelp.c_str(), ApplyLevels},
      {"--contact-sheet", "FILE",
       "autoplay: also write a PNG with a labelled thumbnail of every played\n"
       "level's start view (needs a display: use xvfb-run without one)",
       ApplyContactSheet},
      {"--json", nullptr, "bench: one JSON object per row instead of the table",
       [](Options& o, const std::string&, std::string&) { return o.json = true; }},
      {"--only", "GROUP",
       "bench: measure only this group of rows (repeatable): busiest-frame, cut-out,\n"
       "headless-speed, allocations, load-hitch, start-up, software-frame, play-memory",
       ApplyBenchGroup},
      {"--help", nullptr, "this text",
       [](Options& o, const std::string&, std::string&) { return o.command = Command::Help, true; }},
  };
  return table;
}

std::string HelpText() {
  std::string out = "usage: sinkhole [COMMAND] [OPTIONS]\n\ncommands:\n";
  for (const CommandEntry& c : CommandTable()) AppendEntry(out, c.name, c.help);
  out += "\noptions (play and run unless noted):\n";
  for (const OptionEntry& o : OptionTable())
    AppendEntry(out, o.value ? std::string(o.name) + " " + o.value : std::string(o.name), o.help);
  return out;
}

// Only the first argument can be a command, and only when it does not begin with a dash; with
// none, the default in Options stands. In "--seed 4 run" the last word is reported as an unknown
// option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  if (!args.empty() && !args[0].starts_with("-")) {
    const auto& commands = CommandTable();
    auto c = std::find_if(commands.begin(), commands.end(), [&](const CommandEntry& s) { return args[0] == s.name; });
    if (c == commands.end()) {
      error = "unknown command " + args[0] + " (try sinkhole --help)";
      return std::nullopt;
    }
    o.command = c->command;
    i = 1;
  }
  for (; i < args.size(); ++i) {
    const OptionEntry* option = FindOption(args[i] == "-h" ? "--help" : args[i]);
    if (!option) {
      error = "unknown option " + args[i] + " (try sinkhole --help)";
      return std::nullopt;
    }
    if (option->value && i + 1 >= args.size()) {
      error = args[i] + ": missing value";
      return std::nullopt;
    }
    // The value is taken whatever it looks like: --trace accepts a lone dash, and --seed -1
    // reaches ApplySeed, which refuses it.
    const std::string value = option->value ? args[++i] : std::string();
    // Parsing goes on after --help, so a bad option behind it is still an error.
    if (!option->apply(o, value, error)) return std::nullopt;
  }
  return o;
}

}  // namespace app
