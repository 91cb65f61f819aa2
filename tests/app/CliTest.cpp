#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the built binary in a fresh folder under /tmp; every run gets its own data folder there.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path("/tmp") / "sinkhole-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  Result Run(const std::string& args, const std::string& contentDir = SINKHOLE_TEST_CONTENT_DIR) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = "env SDL_AUDIODRIVER=dummy SINKHOLE_CONTENT_DIR=" + Quote(contentDir) + " " +
                                Quote(SINKHOLE_BINARY) + " " + args + " >" + Quote(out.string()) + " 2>" +
                                Quote(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }
  // `run` on the gameplay scene with the trace on stdout, parsed.
  std::vector<Json> RunGameplay(const std::string& extra, const std::string& dataName) {
    const Result r =
        Run("run --scene GamePlay --seconds 2 --data-dir " + Quote((dir / dataName).string()) + " --trace - " + extra);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Json> records;
    size_t start = 0;
    while (start < r.out.size()) {
      const size_t end = r.out.find('\n', start);
      const std::string line = r.out.substr(start, end - start);
      start = end == std::string::npos ? r.out.size() : end + 1;
      Json record = Json::parse(line, nullptr, false);
      EXPECT_FALSE(record.is_discarded()) << "not a JSON line: " << line;
      records.push_back(record);
    }
    return records;
  }
  fs::path CopyOfContent() {
    const fs::path copy = dir / "content";
    fs::copy(SINKHOLE_TEST_CONTENT_DIR, copy, fs::copy_options::recursive);
    return copy;
  }

  fs::path dir;
};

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
  const Case cases[] = {
      {"", 1, 1, 0, -1},
      {"--set Level=59", 60, 60, 3, 59},
      {"--set Level=60", 1, 59, -1, 60},
  };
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
      EXPECT_FALSE(end["prefs"].contains("Level"));
    }
  }
}

TEST_F(CliTest, BadInputExitsWithStatus2AndOneLine) {
  WriteFile(dir / "broken-script.json", R"({"events": [{"t": 0.5, "tap": "Play")");
  WriteFile(dir / "odd-script.json", R"({"events": [{"t": -1, "tap": "Play"}]})");
  WriteFile(dir / "broken-sim.json", R"({"ads": {"fill": ]})");
  WriteFile(dir / "list-sim.json", R"([1, 2])");
  struct Case {
    std::string what, args, named;
  };
  const std::string data = " --data-dir " + Quote((dir / "data").string());
  const Case cases[] = {
      {"unknown option", "run --bogus 3", "--bogus"},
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
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CliTest, VerifyNamesTheFileAndFieldOfABrokenTemplate) {
  const Result sound = Run("verify");
  EXPECT_EQ(sound.status, 0) << sound.out << sound.err;

  // Rewrites the level definition of a template.
  auto withDefinition = [](const fs::path& file, const std::function<void(Json&)>& edit) {
    Json level = Json::parse(ReadFile(file));
    for (Json& c : level["objects"][0]["components"])
      if (c["type"] == "LevelDefinition") edit(c);
    WriteFile(file, level.dump(2));
  };
  struct Case {
    std::string what, file;
    std::function<void(const fs::path&)> breakIt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"truncated",
       "Levels/Level_7.json",
       [](const fs::path& f) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "content");
    const fs::path content = CopyOfContent();
    c.breakIt(content / c.file);
    const Result r = Run("verify", content.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("content/" + c.file), std::string::npos) << r.out;
    for (const auto& fragment : c.expected) EXPECT_NE(r.out.find(fragment), std::string::npos) << r.out;
  }
}

TEST_F(CliTest, DamagedSettingsFileIsMovedAside) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  WriteFile(data / "settings.sqlite", std::string(4096, '\x5a'));
  const std::string args = "run --scene GamePlay --seconds 0.5 --set Level=3 --data-dir " + Quote(data.string());
  const Result first = Run(args);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(fs::exists(data / "settings.sqlite.damaged-1"));
  EXPECT_EQ(ReadFile(data / "settings.sqlite.damaged-1"), std::string(4096, '\x5a')) << "kept as it was";

  const Result second = Run("run --scene GamePlay --seconds 0.5 --data-dir " + Quote(data.string()) + " --trace -");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_FALSE(fs::exists(data / "settings.sqlite.damaged-2")) << "the fresh file is sound";
  EXPECT_NE(second.out.find("\"Level\":3"), std::string::npos) << "the first run's setting was kept";
}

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
  EXPECT_NE(first.find("\"type\":\"level\""), std::string::npos);
  EXPECT_NE(first.find("\"type\":\"end\""), std::string::npos);
  EXPECT_EQ(first, second);
}

TEST_F(CliTest, HelpListsEveryOptionAndCommand) {
  // The parser's own tables, so a new option or command without help text fails here.
  std::vector<std::string> names;
  for (const auto& c : app::CommandTable()) names.push_back(c.name);
  for (const auto& o : app::OptionTable()) names.push_back(o.value ? std::string(o.name) + " " + o.value : o.name);
  ASSERT_GT(names.size(), 15u);
  for (const std::string args : {"--help", "help", "run -h"}) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, app::HelpText());
    for (const auto& name : names) {
      const bool listed =
          r.out.find("  " + name + " ") != std::string::npos || r.out.find("  " + name + "\n") != std::string::npos;
      EXPECT_TRUE(listed) << name;
    }
  }
}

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
  const Result r = Run("run --seed");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "sinkhole: --seed: missing value\n");
}

}  // namespace
