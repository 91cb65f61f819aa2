#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/ui/Button.h"
#include "game/connectivity/InternetConnectivityCheck.h"
#include "game/hole/Collectables.h"
#include "game/hole/Player.h"

// Every screen reached and left the way a person does it: scripted fresh
// presses, drags and taps on the real game. Levels are won and lost by
// scripted drags worked out from what the camera shows, never by the autopilot.
namespace {

using Json = GameHarness::Json;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartTap = 0.5;   // the tap on the tap-to-play screen
constexpr double kFirstDrag = 2.0;  // after the camera's one-second zoom

Json At(glm::vec2 p) {
  return Json::array({p.x, p.y});
}

// A scenario as it is written: events in time order.
struct Script {
  Json events = Json::array();
  double t = 0.0;  // where drags continue from

  Script& Tap(double at, const std::string& name) {
    events.push_back({{"t", at}, {"tap", name}});
    return *this;
  }
  Script& Network(double at, const std::string& state) {
    events.push_back({{"t", at}, {"network", state}});
    return *this;
  }
  // A fresh press at `from`, a move a frame along a straight line to `to` over `seconds`, a release.
  Script& Drag(double at, glm::vec2 from, glm::vec2 to, double seconds) {
    events.push_back({{"t", at}, {"press", At(from)}});
    const int n = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= n; ++i)
      events.push_back({{"t", at + i * kFrame}, {"move", At(from + (to - from) * (static_cast<float>(i) / n))}});
    events.push_back({{"t", at + (n + 1) * kFrame}, {"release", true}});
    t = at + (n + 1) * kFrame;
    return *this;
  }
  // Every event up to `until`, with the press let go just after it.
  Script CutAt(double until) const {
    Script cut;
    for (const auto& e : events)
      if (e["t"].get<double>() <= until) cut.events.push_back(e);
    cut.events.push_back({{"t", until + kFrame}, {"release", true}});
    cut.t = until + kFrame;
    return cut;
  }
};

// A drag that steers the hole along ground points: pressed where the hole is,
// so the pointer's ground point leads the hole, at `speed` units a second.
class HoleDrag {
 public:
  HoleDrag(GameHarness& probe, Script& script, double at) : probe_(probe), script_(script) {
    const game::Player* player = probe.world().FindFirstActive<game::Player>();
    if (!player) throw std::runtime_error("no hole in the level");
    here_ = player->transform().position();
    script_.events.push_back({{"t", at}, {"press", At(probe_.ScreenOf(here_))}});
    script_.t = at;
  }
  void To(glm::vec3 goal, double speed = 4.0) {
    const int n = std::max(1, static_cast<int>(glm::length(goal - here_) / speed * 60));
    for (int i = 1; i <= n; ++i) {
      script_.t += kFrame;
      script_.events.push_back(
          {{"t", script_.t}, {"move", At(probe_.ScreenOf(here_ + (goal - here_) * (static_cast<float>(i) / n)))}});
    }
    here_ = goal;
  }
  // Keeps the pointer still, so what is over the hole has time to drop.
  void Hold(double seconds) { script_.t += seconds; }
  void Release() {
    script_.t += kFrame;
    script_.events.push_back({{"t", script_.t}, {"release", true}});
  }

 private:
  GameHarness& probe_;
  Script& script_;
  glm::vec3 here_;
};

GameHarness::Setup LevelSetup(int storedLevel, const Script& script) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", storedLevel}};
  setup.events = script.events;
  setup.sim =
      R"({"mediation": {"init": "never"}, "secondary": {"init": "never"}})";  // no ads: a video asked for never comes
  return setup;
}

// Looks at the level as it stands once the tap-to-play zoom is over and writes
// the drag that `plan` asks for, after that tap.
Script PlanLevel(int storedLevel, const std::function<void(GameHarness&, HoleDrag&)>& plan) {
  Script script;
  script.Tap(kStartTap, "TapScreen");
  GameHarness probe(LevelSetup(storedLevel, script));
  probe.RunUntil(kFirstDrag - kFrame);
  HoleDrag drag(probe, script, kFirstDrag);
  plan(probe, drag);
  drag.Release();
  return script;
}

// Lawn-mower passes over everything the hole may reach, row by row.
void SweepTheBoard(GameHarness& probe, HoleDrag& drag) {
  const game::Player* player = probe.world().FindFirstActive<game::Player>();
  const float y = player->fixedY, row = 0.7f;
  bool rightward = true;
  for (int pass = 0; pass < 4; ++pass) {
    const float from = pass % 2 ? player->Zval.y : player->Zval.x, to = pass % 2 ? player->Zval.x : player->Zval.y;
    const float step = from < to ? row : -row;
    for (float z = from; step > 0 ? z <= to + 1e-3f : z >= to - 1e-3f; z += step) {
      drag.To({rightward ? player->Xval.x : player->Xval.y, y, z});
      drag.To({rightward ? player->Xval.y : player->Xval.x, y, z});
      rightward = !rightward;
    }
  }
}

// Straight to each negative-point object in turn, nearest first.
void EatTheBombs(GameHarness& probe, HoleDrag& drag) {
  const game::Player* player = probe.world().FindFirstActive<game::Player>();
  glm::vec3 here = player->transform().position();
  std::vector<glm::vec3> bombs;
  for (engine::GameObject* root : probe.world().RootObjects())
    for (game::Collectables* c : root->GetComponentsInChildren<game::Collectables>())
      if (c->Point < 0) bombs.push_back(c->transform().position());
  if (bombs.empty()) throw std::runtime_error("the level has no negative-point object");
  while (!bombs.empty()) {
    auto nearest = std::min_element(bombs.begin(), bombs.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return glm::length(a - here) < glm::length(b - here);
    });
    here = {nearest->x, player->fixedY, nearest->z};
    drag.To(here, 3.0);
    drag.Hold(1.0);
    bombs.erase(nearest);
  }
}

// Counts, from now on, the clicks that each button under `screen` receives, by button name.
using Clicks = std::shared_ptr<std::map<std::string, int>>;
Clicks CountClicks(GameHarness& game, const std::string& screen) {
  auto clicks = std::make_shared<std::map<std::string, int>>();
  engine::GameObject* root = game.world().FindByPath(screen);
  if (!root) throw std::runtime_error(screen + ": not in the scene");
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    b->onClick.push_back([clicks, name = b->gameObject().name] { ++(*clicks)[name]; });
  return clicks;
}

// ------------------------------------------------------------------ no network

TEST(ScriptedScreensTest, NoNetworkDialogueTakesEveryPressButRetryWhichClosesItOnceOnline) {
  constexpr double kOffline = 1.0, kOpens = 3.0, kOnline = 6.4, kRetryOnline = 6.6, kNextPoll = 9.0;
  Script script;
  script.Tap(kStartTap, "TapScreen")
      .Tap(0.8, "RetryButton")  // not up yet: a miss
      .Network(kOffline, "offline")
      .Drag(3.8, {0.5f, 0.55f}, {0.75f, 0.55f}, 0.5)  // over the dim
      .Tap(4.6, "SoundToggle")
      .Tap(5.0, "RetryButton")
      .Network(kOnline, "wifi")
      .Tap(kRetryOnline, "RetryButton")
      .Drag(7.5, {0.5f, 0.55f}, {0.75f, 0.55f}, 0.5);
  GameHarness game(LevelSetup(0, script));
  const std::string dialogue = "Canvas/NoNetworkDialogue";
  auto holeX = [&game] { return game.world().FindFirstActive<game::Player>()->transform().position().x; };

  game.RunUntil(kOpens + 0.6);
  ASSERT_TRUE(game.Shows(dialogue)) << "offline at the first poll";
  const float before = holeX();
  const double clockBefore = game.clock();
  game.RunUntil(4.5);
  EXPECT_NEAR(holeX(), before, 1e-4f) << "a drag over the dim does not steer";
  EXPECT_GT(game.world().time().time, clockBefore) << "the game is not paused";
  game.RunUntil(kOnline - kFrame);
  EXPECT_EQ(game.Stored("sounds"), 0) << "the toggles lie under the dim";
  EXPECT_TRUE(game.Shows(dialogue)) << "RETRY while offline keeps it";
  EXPECT_TRUE(game.world().FindFirstActive<game::InternetConnectivityCheck>()->isNoNetwrokDialogueOpen);

  game.RunUntil(7.4);
  const double closed = game.UiChange("NoNetworkDialogue", false);
  EXPECT_NEAR(closed, kRetryOnline + 0.5, 2.5 * kFrame) << "RETRY online closes it at once, in 0.5 s";
  EXPECT_LT(closed, kNextPoll);
  const float released = holeX();
  game.RunUntil(8.5);
  EXPECT_GT(std::abs(holeX() - released), 0.5f) << "the next fresh drag steers the hole";

  // The trace: the miss and the network events, each at its own frame's clock.
  const auto taps = game.Records("tap");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["object"], "RetryButton");
  EXPECT_EQ(taps[0]["frame"], 48);
  EXPECT_DOUBLE_EQ(taps[0]["t"].get<double>(), 0.8);
  const auto network = game.Records("network");
  ASSERT_EQ(network.size(), 2u);
  EXPECT_EQ(network[0]["state"], "offline");
  EXPECT_EQ(network[0]["frame"], 60);
  EXPECT_DOUBLE_EQ(network[0]["t"].get<double>(), kOffline);
  EXPECT_EQ(network[1]["state"], "wifi");
  EXPECT_DOUBLE_EQ(network[1]["t"].get<double>(), kOnline);
}

// ------------------------------------------------------------------ start-up and tap-to-play

TEST(ScriptedScreensTest, ConsentSplashTapToPlayWhoseTogglesAndSkinsAnswerAboveIt) {
  constexpr double kInGame = 4.5;  // consent at 0.5, then three seconds of splash
  struct Toggle {
    const char* button;
    const char* key;
    const char* offFace;
  } toggles[] = {{"SoundToggle", "sounds", "SoundOff"},
                 {"MusicToggle", "music", "MusicOff"},
                 {"VibrationToggle", "vibrations", "VibrationOff"}};
  constexpr double kGap = 0.4;  // between one press and the next; each is checked halfway
  Script script;
  script.Tap(0.2, "PrivacyPolicyButton").Tap(0.5, "PlayButton");
  double at = kInGame;
  for (const Toggle& toggle : toggles) script.Tap(at += kGap, toggle.button);
  const double skins = at += kGap, done = at += kGap, title = at += kGap;
  script.Tap(skins, "SkinsButton").Tap(done, "CloseButton");
  // A fresh press on the level title, which takes no press itself: tap-to-play answers it.
  script.Drag(title, {0.5f, 0.034f}, {0.5f, 0.034f}, 0.0);
  GameHarness::Setup setup;
  setup.scene = "Consent";
  setup.events = script.events;
  GameHarness game(setup);

  game.RunUntil(0.4);
  EXPECT_EQ(game.Records("url").size(), 1u) << "the privacy policy opens";
  EXPECT_TRUE(game.Shows("Canvas/ConsentScreen"));
  game.RunUntil(kInGame + kGap / 2);
  std::vector<std::string> scenes;
  for (const auto& r : game.Records("scene")) scenes.push_back(r["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Consent", "Splash", "GamePlay"}));
  EXPECT_EQ(game.Stored("HasConsented"), 1);
  const std::string tap = "Canvas/inGameScreen/TapScreen", band = "Canvas/inGameScreen/TopBand/";
  ASSERT_TRUE(game.Shows(tap));

  for (const Toggle& toggle : toggles) {
    game.RunUntil(game.clock() + kGap);
    EXPECT_EQ(game.Stored(toggle.key), 1) << toggle.button << " toggles";
    EXPECT_TRUE(game.Shows(band + toggle.button + "/" + toggle.offFace)) << toggle.button;
    EXPECT_TRUE(game.Shows(tap)) << toggle.button << " leaves tap-to-play up";
  }
  game.RunUntil(skins + kGap / 2);
  EXPECT_TRUE(game.Shows("Canvas/SkinsScreen")) << "SKINS opens over tap-to-play";
  game.RunUntil(done + kGap / 2);
  EXPECT_FALSE(game.Shows("Canvas/SkinsScreen")) << "DONE closes it";
  EXPECT_TRUE(game.Shows(tap)) << "back on tap-to-play";
  EXPECT_EQ(game.UiChange("TapScreen", false), -1.0) << "nothing so far started the level";
  game.RunUntil(title + 0.2);
  EXPECT_FALSE(game.Shows(tap)) << "a press anywhere else starts the level";
  EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
}

// ------------------------------------------------------------------ result screens

struct Outcome {
  double at = -1.0;     // the outcome record's clock
  double shown = -1.0;  // when the result screen came up
};

Outcome PlayToOutcome(int storedLevel, const Script& script, const std::string& result, const std::string& screen) {
  GameHarness game(LevelSetup(storedLevel, script));
  game.RunUntil(script.t + 3.0);
  const auto outcomes = game.Records("outcome");
  if (outcomes.empty()) return {};
  EXPECT_EQ(outcomes[0]["result"], result);
  EXPECT_EQ(outcomes[0]["display"], storedLevel + 1);
  const double at = outcomes[0]["t"].get<double>();
  return {at, game.UiChange(screen, true, at)};
}

// Plays the level to its result screen again, then presses `stays` (each is
// received and keeps the screen) and last `leaves`, which moves on to the
// level shown as `nextDisplay`, waiting at its tap-to-play screen.
void PressThrough(int storedLevel, const Script& played, const Outcome& outcome, const std::string& screen,
                  const std::vector<std::string>& stays, const std::string& leaves, int nextDisplay) {
  SCOPED_TRACE(screen + ", leaving by " + leaves);
  Script script = played.CutAt(outcome.at);
  double at = outcome.shown + 0.5;
  for (const auto& name : stays) script.Tap(at += 0.5, name);
  const double left = at += 0.5;
  script.Tap(left, leaves);
  const double restarted = left + 5.0;  // after the 3 s ad wait where there is one
  script.Tap(restarted, "TapScreen");
  GameHarness game(LevelSetup(storedLevel, script));
  const std::string path = "Canvas/" + screen;
  game.RunUntil(outcome.shown + 0.2);
  ASSERT_TRUE(game.Shows(path));
  const size_t loads = game.Records("level").size();
  const Clicks clicks = CountClicks(game, path);
  game.RunUntil(left - 0.1);
  for (const auto& name : stays) EXPECT_EQ((*clicks)[name], 1) << name << " is received";
  EXPECT_TRUE(game.Shows(path)) << "and the screen stays";
  EXPECT_EQ(game.Records("level").size(), loads);
  game.RunUntil(restarted - 0.1);
  EXPECT_EQ((*clicks)[leaves], 1);
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), loads + 1) << "one reload";
  EXPECT_EQ(levels.back()["display"], nextDisplay);
  EXPECT_TRUE(game.Shows("Canvas/inGameScreen/TapScreen"));
  game.RunUntil(restarted + 0.2);
  EXPECT_FALSE(game.Shows("Canvas/inGameScreen/TapScreen")) << "and the next level starts with a tap";
  EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
}

TEST(ScriptedScreensTest, ALevelWonByDraggingShowsTheWinScreenWhoseButtonsAnswer) {
  constexpr int kLevel10 = 9;  // the first level whose win shows the screen
  const Script sweep = PlanLevel(kLevel10, SweepTheBoard);
  const Outcome won = PlayToOutcome(kLevel10, sweep, "win", "winScreen");
  ASSERT_GT(won.at, 0.0) << "the sweep wins level 10";
  EXPECT_NEAR(won.shown - won.at, 1.75, 2 * kFrame);
  // CLAIM's rewarded video does not come with the ads off, so the screen stays.
  PressThrough(kLevel10, sweep, won, "winScreen", {"ClaimButton"}, "NoThanksButton", 11);
}

TEST(ScriptedScreensTest, ALevelLostByDraggingShowsTheLoseScreenWhoseButtonsAnswer) {
  constexpr int kLevel8 = 7;
  const Script dive = PlanLevel(kLevel8, EatTheBombs);
  const Outcome lost = PlayToOutcome(kLevel8, dive, "fail", "loseScreen");
  ASSERT_GT(lost.at, 0.0) << "the bombs close the hole";
  EXPECT_NEAR(lost.shown - lost.at, 1.5, 2 * kFrame);
  // Nor does SKIP LEVEL's.
  PressThrough(kLevel8, dive, lost, "loseScreen", {"RewSkipButton"}, "SkipButton", 8);
  PressThrough(kLevel8, dive, lost, "loseScreen", {}, "NoThanksButton", 8);
}

}  // namespace
