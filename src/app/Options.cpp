#include "app/Options.h"

#include <charconv>
#include <cmath>

#include "game/flow/PrefsKeys.h"

namespace app {

namespace {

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
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}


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
  const bool isInt = ParseInt(value, n) && n >= INT32_MIN && n <= INT32_MAX;
  if (game::keys::IsTextKey(s.key)) {
    s.isText = true;
    s.textValue = value;
  } else if (game::keys::IsTableKey(s.key)) {
    if (!isInt) {
      error = "--set " + arg + ": " + s.key + " is an integer setting";
      return std::nullopt;
    }
    for (const auto& r : game::keys::kStoredRanges)
      if (s.key == r.key && (n < r.least || n > r.most)) {
        error = "--set " + arg + ": " + s.key + " runs from " + std::to_string(r.least) + " to " +
                std::to_string(r.most);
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

std::optional<engine::FieldOverride> ParseOverride(const std::string& arg, std::string& error) {
  // OBJECTPATH:Component.field=VALUE
  const size_t colon = arg.find(':');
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
  const std::string value = arg.substr(eq + 1);
  // JSON when it parses (true, 7, [1,2], {"ref": ...}), otherwise a plain text.
  o.value = nlohmann::json::parse(value, nullptr, /*allow_exceptions=*/false);
  if (o.value.is_discarded()) o.value = value;
  return o;
}

}  // namespace

std::string HelpText() {
  return R"(usage: sinkhole [COMMAND] [OPTIONS]

commands:
  play              the game in a window (the default)
  run               headless: no window, no audio device, as fast as the machine allows,
                    deterministic for a given seed, settings and inputs (frame k is at k/60 s)
  verify            load every scene and level template, check every field and reference;
                    one line per problem, non-zero exit when there is any
  autoplay          play levels headlessly with the autopilot, each from a fresh data folder,
                    print a table and exit non-zero if any level is not won within its time limit
  help              this text

options (play and run unless noted):
  --data-dir DIR    where settings.sqlite and every other file the game writes live
                    (default: the per-user data folder)
  --seconds S       run S seconds of game clock, then quit cleanly (run: default 60)
  --scene NAME|INDEX  the first scene (default "Consent")
  --set KEY=VALUE   store a setting before start (repeatable)
  --seed N          seed of every random stream (default 0)
  --override OBJECTPATH:Component.field=VALUE
                    set a configured field once its object is created (repeatable)
  --script FILE     a scenario of timed input events (JSON)
  --sim FILE        simulation settings for devices and outside SDKs (JSON)
  --trace FILE      write the trace as JSON lines to FILE, or - for stdout
  --window WxH      screen size in pixels (default 540x960)
  --autopilot       a built-in player steers through the pointer, as a person would
  --render          run: draw every frame into a hidden window of --window size, keeping
                    run's clock and determinism (needs a display: use xvfb-run without one)
  --screenshot FILE@SECONDS
                    write the frame at that clock time as a PNG (repeatable; implies --render)
  --levels A-B      autoplay: the levels to play (default 1-60)
  --contact-sheet FILE
                    autoplay: also write a PNG with a labelled thumbnail of every played
                    level's start view (needs a display: use xvfb-run without one)
  --help            this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  if (!args.empty() && !args[0].starts_with("-")) {
    const std::string& c = args[0];
    if (c == "play") o.command = Command::Play;
    else if (c == "run") o.command = Command::Run;
    else if (c == "verify") o.command = Command::Verify;
    else if (c == "autoplay") o.command = Command::Autoplay;
    else if (c == "help") o.command = Command::Help;
    else {
      error = "unknown command " + c + " (try sinkhole --help)";
      return std::nullopt;
    }
    i = 1;
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.command = Command::Help;
      continue;
    }
    if (a == "--autopilot") {
      o.autopilot = true;
      continue;
    }
    if (a == "--render") {
      o.render = true;
      continue;
    }
    static const std::vector<std::string> withValue{
        "--data-dir", "--seconds", "--scene",  "--set",    "--seed",       "--override",     "--script",
        "--sim",      "--trace",   "--window", "--levels", "--screenshot", "--contact-sheet"};
    bool known = false;
    for (const auto& w : withValue) known = known || a == w;
    if (!known) {
      error = "unknown option " + a + " (try sinkhole --help)";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = a + ": missing value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--data-dir") {
      if (v.empty()) return error = "--data-dir: expected a folder name", std::nullopt;
      o.dataDir = v;
    } else if (a == "--seconds") {
      double s = 0;
      if (!ParseDouble(v, s) || s < 0) return error = "--seconds " + v + ": expected a number of at least 0", std::nullopt;
      o.seconds = s;
    } else if (a == "--scene") {
      o.scene = v;
    } else if (a == "--set") {
      auto s = ParseSet(v, error);
      if (!s) return std::nullopt;
      o.settings.push_back(*s);
    } else if (a == "--seed") {
      long long n = 0;
      if (!ParseInt(v, n) || n < 0) return error = "--seed " + v + ": expected a whole number of at least 0", std::nullopt;
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--override") {
      auto ov = ParseOverride(v, error);
      if (!ov) return std::nullopt;
      o.overrides.push_back(*ov);
    } else if (a == "--script") {
      o.scriptFile = v;
    } else if (a == "--sim") {
      o.simFile = v;
    } else if (a == "--trace") {
      o.traceFile = v;
    } else if (a == "--levels") {
      const size_t dash = v.find('-');
      long long first = 0, last = 0;
      const bool single = dash == std::string::npos && ParseInt(v, first);
      if (single) last = first;
      if (!single && (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) ||
                      !ParseInt(v.substr(dash + 1), last)))
        return error = "--levels " + v + ": expected A-B, e.g. 1-60", std::nullopt;
      if (first < 1 || last > 60 || first > last)
        return error = "--levels " + v + ": levels run from 1 to 60", std::nullopt;
      o.levelsFirst = static_cast<int>(first);
      o.levelsLast = static_cast<int>(last);
    } else if (a == "--contact-sheet") {
      if (v.empty()) return error = "--contact-sheet: expected a file name, e.g. sheet.png", std::nullopt;
      o.contactSheet = v;
    } else if (a == "--window") {
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        return error = "--window " + v + ": expected WIDTHxHEIGHT in pixels, e.g. 540x960", std::nullopt;
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--screenshot") {
      // The last '@' splits, so a file name may contain one.
      const size_t at = v.rfind('@');
      double s = 0;
      if (at == std::string::npos || at == 0 || !ParseDouble(v.substr(at + 1), s) || s < 0)
        return error = "--screenshot " + v + ": expected FILE@SECONDS, e.g. shot.png@3", std::nullopt;
      o.screenshots.push_back({v.substr(0, at), s});
      o.render = true;
    }
  }
  return o;
}

}  // namespace app
