#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/geometry/VectorMath.h"
#include "game/characters/Character.h"
#include "game/flow/GameManager.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/powerups/PowerUp.h"

// The three power-up buttons of the HUD as a player meets them: unlocked from the level
// that introduces each, paid by a rewarded video, and granted once the video pays.
namespace {

using Json = GameHarness::Json;

constexpr const char* kButtons = "Canvas/inGameScreen/upgradeBtn/";

std::vector<std::string> DesignEvents(const GameHarness& game) {
  std::vector<std::string> out;
  for (const auto& r : game.Records("event"))
    if (r.value("kind", "") == "design") out.push_back(r.value("name", ""));
  return out;
}
int Count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}
// Rewarded videos shown by one network ("mediation" or "secondary").
int RewardedShows(const GameHarness& game, const std::string& network) {
  int n = 0;
  for (const auto& r : game.Records("sdk"))
    n += r.value("sdk", "") == network && r.value("call", "") == "show" && r.value("format", "") == "rewarded";
  return n;
}
game::GameManager& Manager() {
  return *game::GameManager::Registered();
}
bool Unlocked(GameHarness& game, const std::string& button) {
  engine::GameObject* o = game.world().FindByPath(kButtons + button);
  auto* p = o ? o->GetComponent<game::PowerUp>() : nullptr;
  return p && p->isUnlocked && game.Shows(kButtons + button + "/Unlocked") &&
         !game.Shows(kButtons + button + "/Locked");
}

// Level 4 introduces the bigger hole. The player taps the locked magnet, then the
// bigger hole; on a device whose mediation SDK is off ("MaxAdStop") the video comes from
// the secondary network, which pays whatever the request left in the reward slot.
TEST(PowerUpsTest, OnlyAnUnlockedButtonAsksForAVideoAndTheRequestFollowsMaxAdStop) {
  for (const int maxAdStop : {0, 1}) {
    SCOPED_TRACE(maxAdStop);
    GameHarness::Setup setup;
    setup.settings = {{"Level", 3}, {"MaxAdStop", maxAdStop}};
    setup.events = Json::array({{{"t", 1.0}, {"tap", "TapScreen"}},
                                {{"t", 3.0}, {"tap", "magnet_UP_Btn"}},
                                {{"t", 3.5}, {"tap", "hole_UP_Btn"}}});
    GameHarness game(setup);
    game.RunUntil(3.4);
    EXPECT_TRUE(Unlocked(game, "hole_UP_Btn"));
    EXPECT_FALSE(Unlocked(game, "magnet_UP_Btn"));
    EXPECT_EQ(RewardedShows(game, "mediation") + RewardedShows(game, "secondary"), 0)
        << "a locked button asks for nothing";
    game.RunUntil(10.0);
    EXPECT_EQ(RewardedShows(game, "mediation"), maxAdStop ? 0 : 1);
    EXPECT_EQ(RewardedShows(game, "secondary"), maxAdStop ? 1 : 0);
    const auto events = DesignEvents(game);
    EXPECT_EQ(Count(events, "size_pwr_4"), 1) << "the video paid for the grant";
    EXPECT_EQ(Count(events, "magnet_pwr_4"), 0);
  }
}

// Each grant as the video's reward calls it, twice in one attempt: the bigger hole grows
// each time and leaves the points alone; magnet and freeze start once and send one event.
TEST(PowerUpsTest, GrantsTwiceInOneAttempt) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", 15}, {"HolePowerUpUnlocked", 1}};
  GameHarness game(setup);
  game.Frames(2);
  game::GameManager& gm = Manager();
  auto* hole = game.world().FindFirstActive<game::OnChangePosition>();
  ASSERT_TRUE(hole && gm.MagnetObj);
  const float scale = hole->transform().localScale().x;
  EXPECT_FALSE(gm.MagnetObj->activeSelf()) << "hidden until the magnet is bought";

  for (int i = 0; i < 2; ++i) {
    gm._HoleSizePoweUP();
    gm._MagnetPoweUP();
    gm._FreezePoweUP();
    game.Seconds(0.5);
  }
  const auto events = DesignEvents(game);
  EXPECT_EQ(Count(events, "size_pwr_16"), 2);
  EXPECT_EQ(Count(events, "magnet_pwr_16"), 1);
  EXPECT_EQ(Count(events, "frz_pwr_16"), 1);
  EXPECT_NEAR(hole->transform().localScale().x, scale + 0.4f, 1e-3f) << "two growth steps";
  int growSounds = 0;
  for (const auto& r : game.Records("sound")) growSounds += r.value("clip", "") == "holeSize";
  EXPECT_EQ(growSounds, 2);
  EXPECT_TRUE(game.Records("count").empty()) << "a growth step adds no points";
  EXPECT_TRUE(gm.isMagnetPowerUp && gm.isFreezePowerUp && gm.MagnetObj->activeSelf());

  // A retry starts the attempt again: magnet and freeze are off, the buttons stay unlocked.
  game.world().scenes().ReloadActiveScene();
  game.Frames(2);
  game::GameManager& again = Manager();
  EXPECT_NE(&again, &gm);
  EXPECT_FALSE(again.isMagnetPowerUp || again.isFreezePowerUp);
  EXPECT_FALSE(again.MagnetObj->activeSelf());
  EXPECT_TRUE(Unlocked(game, "hole_UP_Btn"));
  EXPECT_TRUE(Unlocked(game, "magnet_UP_Btn"));

  // Without a hole the bigger-hole grant still reports itself and changes nothing else.
  game.world().Destroy(game.world().FindFirstActive<game::Player>()->gameObject());
  game.Frames(1);
  again._HoleSizePoweUP();
  EXPECT_EQ(Count(DesignEvents(game), "size_pwr_16"), 3);
}

// The unlocks are stored: a button unlocked at its level stays unlocked in the levels
// after it, which do not introduce it, also in a later session.
TEST(PowerUpsTest, AButtonUnlockedAtItsLevelStaysUnlockedAfterwards) {
  {
    GameHarness::Setup setup;
    setup.settings = {{"Level", 15}};
    GameHarness game(setup);
    game.Frames(1);
    EXPECT_EQ(game.Stored("MagnetPowerUpUnlocked"), 1);
    Manager().NextLevel();
    game.Frames(2);
    EXPECT_EQ(game.Stored("Level"), 16);
    EXPECT_TRUE(Unlocked(game, "magnet_UP_Btn"));
    EXPECT_FALSE(Unlocked(game, "freeze_UP_Btn"));
    EXPECT_FALSE(Unlocked(game, "hole_UP_Btn")) << "level 4, which introduces it, was never played";
  }

  GameHarness::Setup later;
  later.settings = {{"Level", 20}, {"MagnetPowerUpUnlocked", 1}};
  GameHarness next(later);
  next.Frames(1);
  EXPECT_TRUE(Unlocked(next, "magnet_UP_Btn"));
}

// What the player sees after paying: the people of level 16 fly to the magnet and float
// there; in level 31 the freeze stops them where they are, each showing its ice spike.
TEST(PowerUpsTest, TheMagnetPullsThePeopleInAndTheFreezeStopsThem) {
  struct Case {
    int storedLevel;
    bool magnet;
  };
  for (const Case c : {Case{15, true}, Case{30, false}}) {
    SCOPED_TRACE(c.storedLevel);
    GameHarness::Setup setup;
    setup.settings = {{"Level", c.storedLevel}};
    setup.events = Json::array({{{"t", 0.5}, {"tap", "TapScreen"}}});
    GameHarness game(setup);
    game.RunUntil(0.6);  // the chasers have set off
    std::vector<engine::Ref<game::Character>> chasers;
    for (engine::GameObject* root : game.world().RootObjects())
      for (game::Character* ch : root->GetComponentsInChildren<game::Character>())
        if (ch->toFollowHole) chasers.push_back(ch);
    ASSERT_FALSE(chasers.empty());
    game::GameManager& gm = Manager();
    ASSERT_TRUE(gm.MagnetObj);
    c.magnet ? gm._MagnetPoweUP() : gm._FreezePoweUP();
    std::vector<glm::vec3> before;
    for (auto& ch : chasers) before.push_back(ch->transform().position());
    game.Seconds(3.0);
    int alive = 0, floating = 0, still = 0, iced = 0;
    for (size_t i = 0; i < chasers.size(); ++i) {
      if (!chasers[i]) continue;  // one that crossed the hole on its way went in
      ++alive;
      const glm::vec3 p = chasers[i]->transform().position();
      floating += chasers[i]->isFloat && engine::Distance(p, gm.MagnetObj->transform().position()) < 1.f;
      still += engine::Distance(p, before[i]) < 0.1f;
      iced += chasers[i]->iceSPike && chasers[i]->iceSPike->activeInHierarchy();
    }
    const int n = alive;
    EXPECT_GT(n, 0);
    if (c.magnet) {
      EXPECT_EQ(floating, n) << "every chaser floats at the magnet";
      EXPECT_EQ(iced, 0);
    } else {
      EXPECT_EQ(still, n) << "no chaser moved by itself";
      EXPECT_EQ(iced, n);
    }
  }
}

}  // namespace
