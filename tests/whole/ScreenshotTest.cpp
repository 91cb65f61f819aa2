#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderer.h"
#include "game/hole/OnChangePosition.h"

namespace {

namespace fs = std::filesystem;

// Connected dark pixels on a 2-pixel grid; bounds in grid cells.
struct Patch {
  int cells = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  static Picture Load(const fs::path& file) {
    Picture p;
    std::string error;
    EXPECT_TRUE(engine::ReadPng(file.string(), p.width, p.height, p.rgba, error)) << error;
    return p;
  }
  // 0..1; (x, y) with y down from the top row, as in the file.
  float Luminance(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.f;
  }
  // A picture of something: many colours and real contrast, not one flat fill.
  void ExpectNotBlank() const {
    std::set<uint32_t> colours;
    float lo = 1.f, hi = 0.f;
    for (int y = 0; y < height; y += 4)
      for (int x = 0; x < width; x += 4) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        lo = std::min(lo, Luminance(x, y));
        hi = std::max(hi, Luminance(x, y));
      }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(hi - lo, 0.6f);
  }
  Patch LargestDarkPatch() const {
    const int gw = width / 2, gh = height / 2;
    std::vector<int> seen(static_cast<size_t>(gw) * gh, 0);
    Patch best;
    for (int start = 0; start < gw * gh; ++start) {
      if (seen[start] || Luminance(start % gw * 2, start / gw * 2) >= 0.2f) continue;
      Patch patch{0, start % gw, start % gw, start / gw, start / gw};
      std::vector<int> todo{start};
      seen[start] = 1;
      while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int cx = c % gw, cy = c / gw;
        ++patch.cells;
        patch.left = std::min(patch.left, cx);
        patch.right = std::max(patch.right, cx);
        patch.top = std::min(patch.top, cy);
        patch.bottom = std::max(patch.bottom, cy);
        const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= gw || n[1] >= gh) continue;
          const int i = n[1] * gw + n[0];
          if (seen[i] || Luminance(n[0] * 2, n[1] * 2) >= 0.2f) continue;
          seen[i] = 1;
          todo.push_back(i);
        }
      }
      if (patch.cells > best.cells) best = patch;
    }
    return best;
  }
  // Of nine points on and around (x, y), within `radius`, how many are dark.
  int DarkAround(int x, int y, int radius) const {
    int dark = Luminance(x, y) < 0.25f;
    for (int i = 0; i < 8; ++i) {
      const float a = 0.785398f * static_cast<float>(i);
      dark += Luminance(x + static_cast<int>(radius * std::cos(a)), y + static_cast<int>(radius * std::sin(a))) < 0.25f;
    }
    return dark;
  }
};

struct Result {
  int status = -1;
  std::string err;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path("/tmp") / "sinkhole-shot-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  Result Run(const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    const std::string command = "env SDL_AUDIODRIVER=dummy SINKHOLE_CONTENT_DIR='" SINKHOLE_TEST_CONTENT_DIR "' '" +
                                std::string(SINKHOLE_BINARY) + "' " + args + " >/dev/null 2>'" + err.string() +
                                "' </dev/null";
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  }

  fs::path dir;
};

// The picture `run --render` writes at 3 s shows the hole where an identical
// headless run has it at that frame: runs are deterministic, drawn or not.
TEST_F(ScreenshotTest, RunRenderShowsTheHoleWhereTheSimulationHasIt) {
  // Without the floating "+1" labels, which rise out of the opening and would cover it.
  const std::string noLabels = " --override 'GameManager:GameManager.textObj=\"\"'";
  const std::string args = "run --scene GamePlay --autopilot --seconds 3" + noLabels + " --data-dir '" +
                           (dir / "drawn").string() + "' --trace '" + (dir / "drawn.jsonl").string() +
                           "' --screenshot '" + (dir / "run.png").string() + "@3'";
  const Result r = Run(args);
  if (r.status == 1 && r.err.find("needs a display") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Run("run --scene GamePlay --autopilot --seconds 3" + noLabels + " --data-dir '" + (dir / "plain").string() +
                "' --trace '" + (dir / "plain.jsonl").string() + "'")
                .status,
            0);
  const auto read = [](const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(dir / "drawn.jsonl"), read(dir / "plain.jsonl")) << "drawing changes nothing the game does";

  GameHarness::Setup setup;
  setup.autopilot = true;
  setup.overrides.push_back({"GameManager", "GameManager", "textObj", std::string()});
  GameHarness game(setup);
  game.RunUntil(3.0);  // the frame at 3 s, the one the screenshot shows
  glm::vec3 centre(0.f), edge(0.f);
  bool seen = false;
  const auto* hole = game.world().FindFirstActive<game::OnChangePosition>();
  const engine::Camera* camera = engine::Camera::main();
  if (hole && camera) {
    const glm::vec3 p = hole->transform().position();
    const float radius = hole->transform().lossyScale().x * hole->initialScale;
    centre = camera->WorldToScreenPoint(p);
    edge = camera->WorldToScreenPoint(p + glm::vec3(radius, 0.f, 0.f));
    seen = true;
  }
  ASSERT_TRUE(seen);

  const Picture shot = Picture::Load(dir / "run.png");
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  shot.ExpectNotBlank();
  const int x = static_cast<int>(centre.x), y = shot.height - static_cast<int>(centre.y);  // rows run down
  const int radius = static_cast<int>(std::abs(edge.x - centre.x));
  ASSERT_GT(radius, 10) << "the opening is tens of pixels across";
  // A label rising out of the hole may cover a point or two; the opening itself is dark.
  EXPECT_GE(shot.DarkAround(x, y, radius / 2), 7) << "hole at " << x << "," << y;
  EXPECT_LE(shot.DarkAround(x, y, radius * 3), 2) << "the ground around it is bright";
}

// The acceptance run: two pictures of a level being played, each with a dark opening in it.
// Both come well before level 1 can be won (from about 12 s on a quick machine), so neither
// falls in the win's flash and celebration, however slowly a loaded machine plays.
TEST_F(ScreenshotTest, PlayWritesTwoPicturesOfTheLevelWithItsHole) {
  const Result r =
      Run("play --scene GamePlay --autopilot --seconds 10 --screenshot '" + (dir / "a.png").string() +
          "@3' --screenshot '" + (dir / "b.png").string() + "@8' --data-dir '" + (dir / "data").string() + "'");
  if (r.status == 1 && r.err.find("no display") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"a.png", "b.png"}) {
    SCOPED_TRACE(name);
    const Picture shot = Picture::Load(dir / name);
    ASSERT_GT(shot.width, 0);
    shot.ExpectNotBlank();
    // The pit is the largest dark patch, and roughly an ellipse: find it without knowing where play took the hole.
    const Patch pit = shot.LargestDarkPatch();
    SCOPED_TRACE(testing::Message() << "dark patch x " << pit.left * 2 << "-" << pit.right * 2 << ", y " << pit.top * 2
                                    << "-" << pit.bottom * 2);
    EXPECT_GT(pit.cells, 150) << "an opening tens of pixels across";
    const float w = static_cast<float>(pit.right - pit.left + 1), h = static_cast<float>(pit.bottom - pit.top + 1);
    EXPECT_GT(w / h, 0.7f);
    EXPECT_LT(w / h, 2.5f);
    // The lit top of the far wall and whatever is falling in take a share; strokes of text fill far less.
    EXPECT_GT(pit.cells / (w * h), 0.25f) << "a filled round shape";
  }
}

// However many props a level has, drawing them stays a handful of instanced calls.
TEST_F(ScreenshotTest, ABusyLevelIsDrawnInAHandfulOfDrawCalls) {
  std::string error;
  auto window = engine::Window::Open({"test", 540, 960, /*hidden=*/true, /*needsDisplay=*/false}, error);
  if (!window) GTEST_SKIP() << error;
  GameHarness::Setup setup;
  setup.settings = {{"Level", 59}};  // the last level has the most props
  {
    GameHarness game(setup);
    engine::FrameTarget target;
    engine::Renderer renderer(&game.app().resources());
    game.Frames(30);
    target.Begin(540, 960);
    renderer.Render(game.world(), 540, 960);
    // The camera shows the near part of a board that is filled end to end: well over a hundred props.
    EXPECT_GT(renderer.lastFrame().instances, 120);
    EXPECT_LT(renderer.lastFrame().drawCalls, 40) << "one call per mesh and pass, not per object";
  }
}

}  // namespace
