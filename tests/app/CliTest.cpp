/*
 * Drives the built program through a shell, as a user would, and judges it by exit status, output,
 * trace and the files it leaves. Each test works in a temporary folder that is deleted afterwards;
 * runs that must not influence each other get different data folders in it, and runs that test
 * persistence share one. The trace is read as one JSON record per line. Across the tests, status 2
 * stands for input the program refuses, and status 1 for content that fails verification or for
 * trouble outside the program. The last two tests also read the parser's tables directly, so they
 * follow new options by themselves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is completely written
// before a program started next reads it.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Makes a path one shell word, spaces included. The text must not contain a single quote, which
// would end the quoting early.
std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// A status of -1 means the command did not exit normally; no test expects it, so it cannot pass
// for a real result.
struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the built binary in a fresh folder under /tmp; every run gets its own data folder there.
class CliTest : public ::testing::Test {
 protected:
  // If mkdtemp fails, dir stays empty and TearDown has nothing to remove.
  void SetUp() override {
    std::string pattern = (fs::path("/tmp") / "sinkhole-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Both output files are overwritten by the next run, so their text is copied into the result at
  // once. The dummy audio driver and the empty standard input let the program run on a machine
  // with no sound device or terminal. The arguments go to the shell as they are: callers quote
  // what needs it.
  Result Run(const std::string& args, const std::string& contentDir = SINKHOLE_TEST_CONTENT_DIR) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = "env SDL_AUDIODRIVER=dummy SINKHOLE_CONTENT_DIR=" + Quote(contentDir) + " " +
                                Quote(SINKHOLE_BINARY) + " " + args + " >" + Quote(out.string()) + " 2>" +
                                Quote(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code itself, so the code has to be
    // extracted.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }
  // `run` on the gameplay scene with the trace on stdout, parsed.
  std::vector<Json> RunGameplay(const std::string& extra, const std::string& dataName) {
    // The extra arguments come last. A dataName used twice would let the second run start from the
    // settings stored by the first.
    const Result r =
        Run("run --scene GamePlay --seconds 2 --data-dir " + Quote((dir / dataName).string()) + " --trace - " + extra);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Json> records;
    size_t start = 0;
    while (start < r.out.size()) {
      const size_t end = r.out.find('\n', start);
      const std::string line = r.out.substr(start, end - start);
      // A last line without a newline gives npos: substr then takes the rest of the text, and
      // start jumps to the end so the loop stops.
      start = end == std::string::npos ? r.out.size() : end + 1;
      // Parsing without exceptions gives a discarded value for bad text, so the failure can show
      // the offending line.
      Json record = Json::parse(line, nullptr, false);
      EXPECT_FALSE(record.is_discarded()) << "not a JSON line: " << line;
      records.push_back(record);
    }
    return records;
  }
  // Tests that damage content work on this copy, as the original folder is shared by all of them.
  // The target must not exist yet: fs::copy reports an error for files already there.
  fs::path CopyOfContent() {
    const fs::path copy = dir / "content";
    fs::copy(SINKHOLE_TEST_CONTENT_DIR, copy, fs::copy_options::recursive);
    return copy;
  }

  fs::path dir;
};

// Gives records.size() when no record has the type, so callers must check the index before using
// it.
size_t IndexOfType(const std::vector<Json>& records, const std::string& type) {
  auto it = std::find_if(records.begin(), records.end(), [&](const Json& r) { return r.value("type", "") == type; });
  return static_cast<size_t>(it - records.begin());
}

TEST_F(CliTest, RunTracesTheSceneThenTheLevel) {
  struct Case {
    std::string set;
    int firstTemplate, lastTemplate, band;  // the level record's template range and band (-1: any)
    int storedLevel;                        // in the end record; -1: absent
  };
  // The stored level counts from 0 and the template from 1: a stored 59 plays template 60. A
  // stored 60 does not lead to a template 61 but to one from 1 to 59, so that case accepts a range
  // and leaves the band open.
  const Case cases[] = {
      {"", 1, 1, 0, -1},
      {"--set Level=59", 60, 60, 3, 59},
      {"--set Level=60", 1, 59, -1, 60},
  };
  // Numbers the data folders, so the Level stored by one case is not found by the next and the
  // fresh case really starts without one.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set.empty() ? "fresh" : c.set);
    const auto records = RunGameplay(c.set, "data" + std::to_string(n++));
    ASSERT_FALSE(records.empty());
    const size_t scene = IndexOfType(records, "scene");
    const size_t level = IndexOfType(records, "level");
    ASSERT_LT(scene, records.size());
    ASSERT_LT(level, records.size());
    EXPECT_LT(scene, level) << "the scene record comes first";
    EXPECT_EQ(records[scene]["name"], "GamePlay");
    const int played = records[level]["template"].get<int>();
    EXPECT_GE(played, c.firstTemplate);
    EXPECT_LE(played, c.lastTemplate);
    EXPECT_EQ(records[level]["path"], "Levels/Level_" + std::to_string(played));
    if (c.band >= 0) {
      EXPECT_EQ(records[level]["band"], c.band);
    }

    const Json& end = records.back();
    EXPECT_EQ(end["type"], "end");
    if (c.storedLevel >= 0) {
      EXPECT_EQ(end["prefs"]["Level"], c.storedLevel);
    } else {
      // Playing the first level for two seconds must not store a Level; the key is absent, not 0.
      EXPECT_FALSE(end["prefs"].contains("Level"));
    }
  }
}

// Each case must be refused before anything reaches standard output, with a single line on
// standard error that names the option, field or file at fault.
TEST_F(CliTest, BadInputExitsWithStatus2AndOneLine) {
  WriteFile(dir / "broken-script.json", R"({"events": [{"t": 0.5, "tap": "Play")");
  WriteFile(dir / "odd-script.json", R"({"events": [{"t": -1, "tap": "Play"}]})");
  WriteFile(dir / "broken-sim.json", R"({"ads": {"fill": ]})");
  WriteFile(dir / "list-sim.json", R"([1, 2])");
  WriteFile(dir / "far-script.json", R"({"events": [{"t": 0.5, "press": [1e10, 0.5]}]})");
  // The largest double is about 1.8e308, so 1e400 is correct JSON syntax for a number that cannot
  // be held.
  WriteFile(dir / "huge-script.json", R"({"events": [{"t": 1e400, "tap": "Play"}]})");
  WriteFile(dir / "huge-sim.json", R"({"device": {"memoryMB": 1e400}})");
  // The brackets balance, so depth is the only thing wrong with this file. It must give an
  // ordinary message and not exhaust the stack of a recursive parser.
  WriteFile(dir / "deep-script.json", std::string(20000, '[') + std::string(20000, ']'));
  WriteFile(dir / "secondary-sim.json", R"({"secondary": {"appOpen": {"micros": "lots"}}})");
  WriteFile(dir / "back-script.json", R"({"events": [{"t": 1, "clock": "-2h"}]})");
  struct Case {
    std::string what, args, named;
  };
  const std::string data = " --data-dir " + Quote((dir / "data").string());
  // Ends with the option's name and a space, so a case only has to append the quoted file.
  const std::string script = "run" + data + " --script ";
  // The third text of a case is what the error line must contain: for a broken file it is the full
  // path or part of the name, for a bad value the option or the field.
  const Case cases[] = {
      {"seconds not a number", "run --seconds nan", "--seconds"},
      {"seconds without end", "run --seconds inf", "--seconds"},
      {"Level beyond its range", "run --set Level=2147483647", "Level"},
      {"negative Level", "run --set Level=-1", "Level"},
      {"coins beyond their range", "run --set coins=2147483647", "coins"},
      {"empty data folder", "run --data-dir ''", "--data-dir"},
      {"override of an unknown field", "run --override GameManager:GameManager.noSuchField=1" + data, "noSuchField"},
      {"override of no object", "run --override Nowhere/Thing:GameManager.isTest=true" + data, "Nowhere/Thing"},
      {"override of the wrong type", "run --override GameManager:GameManager.isTest=yes" + data, "expected a boolean"},
      {"override naming no asset",
       "run --override 'Ground:MeshRenderer.material={\"asset\":\"Materials/None\"}'" + data, "Materials/None"},
      {"position outside the screen", script + Quote((dir / "far-script.json").string()), "press"},
      {"number beyond the double range", script + Quote((dir / "huge-script.json").string()), "huge-script"},
      {"sim number beyond the double range", "run" + data + " --sim " + Quote((dir / "huge-sim.json").string()),
       "huge-sim"},
      {"nesting too deep", script + Quote((dir / "deep-script.json").string()), "nested deeper"},
      {"bad secondary network key", "run" + data + " --sim " + Quote((dir / "secondary-sim.json").string()),
       "secondary.appOpen.micros"},
      {"clock moved back", script + Quote((dir / "back-script.json").string()), "clock"},
      {"unknown option", "run --bogus 3", "--bogus"},
      {"unknown autopilot choices", "run --autopilot-choices always", "--autopilot-choices"},
      {"no levels to play", "run --quit-after-levels 0", "--quit-after-levels"},
      {"unknown command", "fly", "fly"},
      {"bad value", "run --seconds soon", "--seconds"},
      {"unreadable script", "run --script " + Quote((dir / "missing.json").string()) + data,
       (dir / "missing.json").string()},
      {"malformed script", "run --script " + Quote((dir / "broken-script.json").string()) + data,
       (dir / "broken-script.json").string()},
      {"script with a bad event", "run --script " + Quote((dir / "odd-script.json").string()) + data,
       (dir / "odd-script.json").string()},
      {"malformed sim", "run --sim " + Quote((dir / "broken-sim.json").string()) + data,
       (dir / "broken-sim.json").string()},
      {"sim that is not an object", "run --sim " + Quote((dir / "list-sim.json").string()) + data,
       (dir / "list-sim.json").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    // Counting newlines proves both that there is one message and that it is terminated.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The untouched content must pass first; otherwise a failure further down could come from the
// content and not from the damage done to it.
TEST_F(CliTest, VerifyNamesTheFileAndFieldOfABrokenTemplate) {
  const Result sound = Run("verify");
  EXPECT_EQ(sound.status, 0) << sound.out << sound.err;

  // Rewrites the level definition of a template.
  auto withDefinition = [](const fs::path& file, const std::function<void(Json&)>& edit) {
    // Only the components of the first top-level object are searched. Without a LevelDefinition
    // among them the file would be written back with its meaning unchanged, and the case would
    // fail because verify still succeeds.
    Json level = Json::parse(ReadFile(file));
    for (Json& c : level["objects"][0]["components"])
      if (c["type"] == "LevelDefinition") edit(c);
    WriteFile(file, level.dump(2));
  };
  // The file is relative to the content folder and is also the path the report must name. All the
  // expected fragments have to appear, in any order.
  struct Case {
    std::string what, file;
    std::function<void(const fs::path&)> breakIt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"truncated",
       "Levels/Level_7.json",
       [](const fs::path& f) {
         // Half of the text leaves the outer object unclosed, so the parser reaches the end too
         // early.
         const std::string text = ReadFile(f);
         WriteFile(f, text.substr(0, text.size() / 2));
       },
       {"malformed JSON"}},
      {"wrong type",
       "Levels/Level_12.json",
       [&](const fs::path& f) { withDefinition(f, [](Json& c) { c["onBoardingId"] = "zero"; }); },
       {"field onBoardingId", "expected an integer"}},
      {"unknown field",
       "Levels/Level_30.json",
       [&](const fs::path& f) { withDefinition(f, [](Json& c) { c["useJetPack"] = true; }); },
       {"field useJetPack", "unknown field"}},
      {"number beyond single precision",
       "Levels/Level_31.json",
       [&](const fs::path& f) {
         Json level = Json::parse(ReadFile(f));
         // 1e39 fits a double but not a float, whose largest value is about 3.4e38. It has to be
         // stopped by the range check before it is narrowed.
         level["objects"][0]["position"] = Json::array({1e39, 0, 0});
         WriteFile(f, level.dump(2));
       },
       {"position", "from -1000000 to 1000000"}},
      {"skin button named like a stored setting",
       "Scenes/GamePlay.json",
       [](const fs::path& f) {
         // The shop's screen is included by the gameplay scene, which is where verify finds its buttons.
         const fs::path screen = f.parent_path().parent_path() / "UI" / "SkinsScreen.json";
         // The damage is done to the screen's file, while the report is expected under the scene
         // that includes it, which is why the case names the scene.
         std::string text = ReadFile(screen);
         // The search resumes at the place just replaced. This ends because the new text does not
         // contain the old one.
         for (size_t at = text.find("Skin_3"); at != std::string::npos; at = text.find("Skin_3", at))
           text.replace(at, 6, "coins");
         WriteFile(screen, text);
       },
       {"Grid/coins", "\"coins\" is already a stored-settings key"}},
      {"nested too deep",
       "Levels/Level_32.json",
       [](const fs::path& f) {
         WriteFile(f, R"({"objects": [)" + std::string(20000, '[') + std::string(20000, ']') + "]}");
       },
       {"nested deeper than 64"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from whole content, so the damage of the case before cannot cause the
    // report; the copy also needs its target gone.
    fs::remove_all(dir / "content");
    const fs::path content = CopyOfContent();
    c.breakIt(content / c.file);
    const Result r = Run("verify", content.string());
    // Broken content is a finding of verify, not a bad command line, so the status is 1 and the
    // report is on standard output.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("content/" + c.file), std::string::npos) << r.out;
    for (const auto& fragment : c.expected) EXPECT_NE(r.out.find(fragment), std::string::npos) << r.out;
  }
}

TEST_F(CliTest, OutsideTroubleEndsWithAStatusAndOneLineNeverACrash) {
  struct Case {
    std::string what, env, args;
    int status;
    std::string named;  // in stderr, or in the trace on stdout
  };
  const std::string data = " --data-dir " + Quote((dir / "data").string());
  WriteFile(dir / "a-file", "not a folder");
  // /dev/full can be opened but every write to it fails for lack of space, so the error appears
  // only once the trace is written. The picture name has 300 characters, beyond the usual limit of
  // 255 for one file name, so looking it up gives an error other than "not found".
  const Case cases[] = {
      {"trace to a full device", "", "run --seconds 0.5 --trace /dev/full" + data, 1, "--trace /dev/full"},
      {"picture name too long for the file system", "",
       "run --seconds 0.2 --trace -" + data + " --override 'ConsentScreen/Panel:Image.sprite=\"" +
           std::string(300, 'x') + "\"'",
       2, "no readable picture"},
      {"autoplay without a temporary folder", "TMPDIR=" + Quote((dir / "missing").string()), "autoplay --levels 1", 1,
       "TMPDIR"},
      {"autoplay with a file for a temporary folder", "TMPDIR=" + Quote((dir / "a-file").string()),
       "autoplay --levels 1", 1, "TMPDIR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    // Built here and not by Run, because a case may add variables for env. The raw status is also
    // needed, to tell a crash from an exit with the wrong code.
    const std::string command = "env SDL_AUDIODRIVER=dummy " + c.env +
                                " SINKHOLE_CONTENT_DIR=" + Quote(SINKHOLE_TEST_CONTENT_DIR) + " " +
                                Quote(SINKHOLE_BINARY) + " " + c.args + " >" + Quote(out.string()) + " 2>" +
                                Quote(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    // Both streams are joined, so the line count below covers them together. In the picture case,
    // which traces to standard output, the refusal must therefore come before the first trace
    // record.
    const std::string said = ReadFile(err) + ReadFile(out);
    EXPECT_NE(said.find(c.named), std::string::npos) << said.substr(0, 2000);
    if (c.status != 0) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said.substr(0, 2000);
    }
  }
}

TEST_F(CliTest, StoredLevelAndCoinsOutsideTheirRangesAreBroughtBackWithOneLine) {
  const fs::path data = dir / "data";
  {
    // The inner block destroys the store before the program opens the same folder, so the values
    // are on disk and the file is not held by two owners.
    auto store = engine::SettingsStore::Open(data, nullptr);
    store->SetInt("Level", -5);
    store->SetInt("coins", 2147483647);
  }
  const Result r = Run("run --scene GamePlay --seconds 0.5 --trace - --data-dir " + Quote(data.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  // Each value goes to the nearer end of its range: -5 becomes 0 and 2147483647 becomes
  // 1000000000.
  EXPECT_NE(r.out.find("stored Level -5 is outside 0 to 1000000; playing with 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stored coins 2147483647 is outside 0 to 1000000000; playing with 1000000000"),
            std::string::npos);
  EXPECT_NE(r.out.find("\"display\":1"), std::string::npos) << "level 1 is played, not an empty scene";
  // Opened again to show that the corrected values were stored, not merely used for that one run.
  auto store = engine::SettingsStore::Open(data, nullptr);
  EXPECT_EQ(store->GetInt("Level"), 0);
  EXPECT_EQ(store->GetInt("coins"), 1000000000);
}

TEST_F(CliTest, DamagedSettingsFileIsMovedAside) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  // A SQLite file begins with a fixed text header, so a page filled with one repeated byte cannot
  // be taken for a database.
  WriteFile(data / "settings.sqlite", std::string(4096, '\x5a'));
  const std::string args = "run --scene GamePlay --seconds 0.5 --set Level=3 --data-dir " + Quote(data.string());
  const Result first = Run(args);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(fs::exists(data / "settings.sqlite.damaged-1"));
  EXPECT_EQ(ReadFile(data / "settings.sqlite.damaged-1"), std::string(4096, '\x5a')) << "kept as it was";

  // This run does not set Level, so the 3 in its trace can only come from the file that the first
  // run created after moving the damaged one.
  const Result second = Run("run --scene GamePlay --seconds 0.5 --data-dir " + Quote(data.string()) + " --trace -");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_FALSE(fs::exists(data / "settings.sqlite.damaged-2")) << "the fresh file is sound";
  EXPECT_NE(second.out.find("\"Level\":3"), std::string::npos) << "the first run's setting was kept";
}

// Two runs differ only in their data folder and trace file, and the traces must match byte for
// byte. Hence nothing in a trace may depend on the time of day, on those paths or on how fast the
// machine is. A stored Level of 75 lies beyond the 60 templates, so the choice of template must
// repeat as well.
TEST_F(CliTest, SameSeedAndInputsGiveTheSameTrace) {
  WriteFile(dir / "script.json", R"({"events": [
    {"t": 0.5, "press": [0.5, 0.7]}, {"t": 0.6, "move": [0.6, 0.6]}, {"t": 0.9, "move": [0.3, 0.5]},
    {"t": 1.2, "release": true}, {"t": 1.5, "tap": "Play"}
  ]})");
  auto traceOf = [&](const std::string& name) {
    const std::string args = "run --scene GamePlay --seconds 3 --seed 7 --set Level=75 --script " +
                             Quote((dir / "script.json").string()) + " --data-dir " + Quote((dir / name).string()) +
                             " --trace " + Quote((dir / (name + ".jsonl")).string());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadFile(dir / (name + ".jsonl"));
  };
  const std::string first = traceOf("one");
  const std::string second = traceOf("two");
  // Two empty or broken-off traces would also be equal, so the first is checked for a level and an
  // end.
  EXPECT_NE(first.find("\"type\":\"level\""), std::string::npos);
  EXPECT_NE(first.find("\"type\":\"end\""), std::string::npos);
  EXPECT_EQ(first, second);
}

TEST_F(CliTest, QuitAfterLevelsEndsTheRunAtTheNextLevelsLoad) {
  // Level 1 is won in about 15 s and moves on by itself; the run stops at level 2's load, long before 100 s.
  const Result r = Run("run --scene GamePlay --autopilot --quit-after-levels 1 --seconds 100 --data-dir " +
                       Quote((dir / "data").string()) + " --trace -");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<nlohmann::json> records;
  // Standard output may carry other lines besides the trace, so only those that start like a JSON
  // object are parsed.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{")) records.push_back(nlohmann::json::parse(line));
  std::vector<nlohmann::json> levels;
  std::copy_if(records.begin(), records.end(), std::back_inserter(levels),
               [](const nlohmann::json& record) { return record["type"] == "level"; });
  // One record is for the level played and the other for the load that ends the run, so a limit of
  // 1 gives two records.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels.back()["display"], 2);
  ASSERT_EQ(records.back()["type"], "end");
  EXPECT_LE(records.back()["frame"].get<int>(), levels.back()["frame"].get<int>() + 1) << "quit in the load's frame";
}

// The start-up mark notes the monotonic clock once, at the first GamePlay frame; a run that never
// gets there writes none, and an unwritable file fails the run.
TEST_F(CliTest, StartupMarkNotesTheClockAtTheFirstGameplayFrame) {
  const fs::path mark = dir / "mark.json";
  // The steady clock counts from the same origin in every process on the machine, so a time noted
  // by the program can be placed between two times taken here.
  const auto now = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  struct Case {
    std::string what, args;
    bool marked;
  } cases[] = {
      {"straight into the gameplay scene", "--scene GamePlay --seconds 0.5", true},
      {"waiting at the consent form", "--seconds 0.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the mark of the case before, so a file found after the run was written by that run.
    fs::remove(mark);
    const double before = now();
    // The case's description serves as the name of its data folder; it contains spaces, which the
    // quoting keeps together.
    const Result r = Run("run " + c.args + " --data-dir " + Quote((dir / c.what).string()) + " --startup-mark " +
                         Quote(mark.string()) + " --trace -");
    const double after = now();
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(fs::exists(mark), c.marked);
    if (!c.marked) continue;
    const std::string text = ReadFile(mark);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    const Json noted = Json::parse(text);
    EXPECT_EQ(noted["scene"], "GamePlay");
    EXPECT_GT(noted["monotonic"].get<double>(), before);
    EXPECT_LT(noted["monotonic"].get<double>(), after);
    // The frame it names is the first the trace shows in the gameplay scene.
    std::istringstream lines(r.out);
    // Reading stops at the first matching record, so a later load of the same scene cannot replace
    // the frame. If there is no such record, the -1 is compared as frame 0.
    int sceneFrame = -1;
    for (std::string line; std::getline(lines, line) && sceneFrame < 0;)
      if (const Json record = Json::parse(line, nullptr, false);
          record.value("type", "") == "scene" && record.value("name", "") == "GamePlay")
        sceneFrame = record["frame"].get<int>();
    EXPECT_EQ(noted["frame"].get<int>(), std::max(sceneFrame, 0));
  }
  // The parent folder does not exist, so the mark cannot be created. Even a run of zero seconds
  // has to report that.
  const Result r = Run("run --scene GamePlay --seconds 0 --data-dir " + Quote((dir / "data").string()) +
                       " --startup-mark " + Quote((dir / "missing" / "mark.json").string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--startup-mark"), std::string::npos) << r.err;
}

TEST_F(CliTest, HelpListsEveryOptionAndCommand) {
  // The parser's own tables, so a new option or command without help text fails here.
  std::vector<std::string> names;
  for (const auto& c : app::CommandTable()) names.push_back(c.name);
  // An option that takes a value must be listed together with its placeholder, not by its bare
  // name.
  for (const auto& o : app::OptionTable()) names.push_back(o.value ? std::string(o.name) + " " + o.value : o.name);
  // Guards against empty tables, with which the loop below would check nothing and pass.
  ASSERT_GT(names.size(), 15u);
  for (const std::string args : {"--help", "help", "run -h"}) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, app::HelpText());
    for (const auto& name : names) {
      // The two spaces before a name and the space or newline after it keep it from matching
      // inside a sentence or as the beginning of a longer name.
      const bool listed =
          r.out.find("  " + name + " ") != std::string::npos || r.out.find("  " + name + "\n") != std::string::npos;
      EXPECT_TRUE(listed) << name;
    }
  }
}

// Each option is given as the last argument, so one that needs a value finds none, while a plain
// switch must be accepted as it is.
TEST_F(CliTest, EveryOptionWithAValueSaysWhenItIsMissing) {
  for (const auto& o : app::OptionTable()) {
    SCOPED_TRACE(o.name);
    std::string error;
    const auto parsed = app::ParseOptions({"run", o.name}, error);
    if (o.value) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(error, std::string(o.name) + ": missing value");
    } else {
      EXPECT_TRUE(parsed) << error;
    }
  }
  // One case goes through the real program, which adds its name and a newline to the parser's
  // message and turns it into status 2.
  const Result r = Run("run --seed");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "sinkhole: --seed: missing value\n");
}

}  // namespace
