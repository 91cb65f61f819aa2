#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hole/Player.h"
#include "game/skins/SkinButton.h"
#include "game/skins/SkinPanelManager.h"
#include "game/ui/UIManager.h"

// The skins shop as a player uses it: the SKINS button opens it, a tap on a skin buys
// or selects it, and the hole wears the chosen skin from then on.
namespace {

using Json = GameHarness::Json;

constexpr const char* kScreen = "Canvas/SkinsScreen";
constexpr const char* kGrid = "Canvas/SkinsScreen/Panel/Grid/";
constexpr const char* kCard = "Canvas/SkinsScreen/OutOfCoins/Card";

// Opens the shop at 0.5 s and taps the given skins one after the other, a second apart.
GameHarness::Setup Shopping(std::vector<std::pair<std::string, int>> settings, const std::vector<std::string>& taps) {
  GameHarness::Setup setup;
  setup.settings = std::move(settings);
  setup.sim = R"({"mediation": {"init": "never"}})";
  setup.events = Json::array({{{"t", 0.5}, {"tap", "SkinsButton"}}});
  double t = 1.0;
  for (const auto& name : taps) {
    setup.events.push_back({{"t", t}, {"tap", name}});
    t += 1.0;
  }
  return setup;
}

// The index of the one skin the hole shows, or -1.
int WornSkin(GameHarness& game) {
  const auto* player = game.world().FindFirstActive<game::Player>();
  int worn = -1, shown = 0;
  for (size_t i = 0; player && i < player->allSkins.size(); ++i)
    if (player->allSkins[i] && player->allSkins[i]->activeSelf()) {
      worn = static_cast<int>(i);
      ++shown;
    }
  return shown == 1 ? worn : -1;
}

bool Showing(GameHarness& game, const std::string& skin, const std::string& part) {
  return game.Shows(kGrid + skin + "/" + part);
}

float CardScale(GameHarness& game) {
  return game.world().FindByPath(kCard)->transform().localScale().x;
}

std::vector<std::string> DesignEvents(const GameHarness& game) {
  std::vector<std::string> out;
  for (const auto& r : game.Records("event"))
    if (r.value("kind", "") == "design") out.push_back(r.value("name", ""));
  return out;
}

// Skin_1 costs 100 coins.
TEST(SkinsShopTest, ACoinSkinIsBoughtForItsExactPriceOnceAndOnlyWithEnoughCoins) {
  struct Case {
    const char* what;
    int coins;
    bool owned;  // bought before
    int coinsAfter;
    bool worn, notice;
  };
  const Case cases[] = {
      {"exactly the price", 100, false, 0, true, false},
      {"one coin short", 99, false, 99, false, true},
      {"already owned", 100, true, 100, true, false},
      {"a fresh install's 50 coins", -1, false, 50, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, int>> settings;
    if (c.coins >= 0) settings.push_back({"coins", c.coins});
    if (c.owned) settings.push_back({"Skin_1", 1});
    GameHarness game(Shopping(settings, {"Skin_1"}));
    game.RunUntil(0.9);
    ASSERT_TRUE(game.Shows(kScreen));
    EXPECT_EQ(c.owned, !Showing(game, "Skin_1", "Coins")) << "the price shows until the skin is owned";
    EXPECT_TRUE(Showing(game, "Skin_0", "Tick")) << "the free skin is worn on a fresh install";
    game.RunUntil(1.5);
    EXPECT_EQ(game.Stored("coins", 50), c.coinsAfter);
    EXPECT_EQ(game.Stored("Skin_1"), c.worn ? 1 : 0);
    EXPECT_EQ(game.Stored("Skin"), c.worn ? 1 : 0);
    EXPECT_EQ(WornSkin(game), c.worn ? 1 : 0);
    EXPECT_EQ(game.Shows(kScreen), !c.worn) << "choosing a skin closes the shop";
    EXPECT_EQ(game.Shows("Canvas/inGameScreen"), true);
    const auto* animator = game.world().FindByPath("Canvas/SkinsScreen/OutOfCoins")->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->enabled(), c.notice);
    EXPECT_EQ(CardScale(game) > 0.99f, c.notice) << "the notice has grown in";
    const auto events = DesignEvents(game);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Skin_Royal"), c.worn && !c.owned ? 1 : 0);
  }
}

// The notice grows in from nothing each time it is shown, and its close control puts it
// back to its hidden pose; the add-coins reward adds 500 and refreshes the shop.
TEST(SkinsShopTest, TheOutOfCoinsNoticeAnimatesInAndTheCoinsOfferRefreshesTheShop) {
  GameHarness game(Shopping({}, {"Skin_1"}));
  game.RunUntil(1.05);
  const float early = CardScale(game);
  game.RunUntil(1.6);
  EXPECT_GT(early, 0.f);
  EXPECT_LT(early, 0.5f) << "it starts from nothing";
  EXPECT_FLOAT_EQ(CardScale(game), 1.f);

  auto* panel = game.world().FindByPath(kScreen)->GetComponent<game::SkinPanelManager>();
  panel->CloseOutOfCoinAnim();
  game.Frames(30);
  EXPECT_FLOAT_EQ(CardScale(game), 0.f);

  panel->CoinsAdded();  // the offer's reward
  EXPECT_EQ(game.Stored("coins", 50), 550);
  const auto* total = game.world().FindByPath("Canvas/SkinsScreen/Panel/Wallet/Count")->GetComponent<engine::Text>();
  EXPECT_EQ(total->text, "550");
  game.world().FindByPath(kGrid + std::string("Skin_1"))->GetComponent<game::SkinButton>()->OnClicked();
  EXPECT_EQ(game.Stored("coins", 50), 450);
  EXPECT_EQ(WornSkin(game), 1);
}

// Two buttons under one object name share one ownership key: buying one owns both.
TEST(SkinsShopTest, ButtonsOfOneNameShareTheirOwnership) {
  GameHarness game(Shopping({{"coins", 100}}, {}));
  game.Frames(1);
  engine::GameObject* twin = game.world().FindByPath(kGrid + std::string("Skin_2"));
  twin->name = "Skin_1";
  game.RunUntil(0.9);
  EXPECT_TRUE(twin->transform().Find("Coins")->gameObject().activeSelf()) << "250 coins, not owned";
  game.world().FindByPath(kGrid + std::string("Skin_1"))->GetComponent<game::SkinButton>()->OnClicked();
  EXPECT_EQ(game.Stored("coins", 50), 0);
  game.world().FindFirstActive<game::UIManager>()->OpenSkins();
  game.Frames(1);
  EXPECT_FALSE(twin->transform().Find("Coins")->gameObject().activeSelf());
  twin->GetComponent<game::SkinButton>()->OnClicked();
  EXPECT_EQ(game.Stored("coins", 50), 0) << "owned through its twin: no charge";
  EXPECT_EQ(WornSkin(game), 2);
}

// Only an index of the hole's skins is chosen; the choice lasts into the next levels.
TEST(SkinsShopTest, OnlyAValidSkinIndexIsChosenAndTheChoiceLasts) {
  {  // one game at a time: the managers register per process
    GameHarness game(Shopping({}, {}));
    game.Frames(1);
    auto* player = game.world().FindFirstActive<game::Player>();
    const int skins = static_cast<int>(player->allSkins.size());
    ASSERT_GE(skins, 8);
    for (const int bad : {-1, skins, 1 << 30}) {
      player->SetSkin(bad);
      EXPECT_EQ(game.Stored("Skin", -7), -7) << bad;
      EXPECT_EQ(WornSkin(game), 0) << bad;
    }
    player->SetSkin(skins - 1);
    EXPECT_EQ(game.Stored("Skin"), skins - 1);
    EXPECT_EQ(WornSkin(game), skins - 1);
    game.world().scenes().ReloadActiveScene();
    game.Frames(2);
    EXPECT_EQ(WornSkin(game), skins - 1) << "the next level's hole wears it from its creation";
  }

  // A stored choice beyond the list (an older or edited settings file) opens the shop with
  // the preview as authored and no skin ticked.
  GameHarness odd(Shopping({{"Skin", 99}}, {}));
  odd.RunUntil(0.9);
  ASSERT_TRUE(odd.Shows(kScreen));
  const auto* preview =
      odd.world().FindByPath("Canvas/SkinsScreen/Panel/Preview/Picture")->GetComponent<engine::Image>();
  EXPECT_TRUE(preview->sprite);
  EXPECT_FALSE(Showing(odd, "Skin_0", "Tick"));
}

// A video skin: the tap asks for a rewarded video and the skin is owned only once it paid.
TEST(SkinsShopTest, AVideoSkinIsOwnedOnlyWhenTheVideoPays) {
  for (const char* viewer : {"complete", "close"}) {
    SCOPED_TRACE(viewer);
    GameHarness::Setup setup = Shopping({}, {});
    setup.sim = "";
    setup.events = Json::array(
        {{{"t", 2.0}, {"tap", "SkinsButton"}}, {{"t", 3.0}, {"tap", "Skin_3"}}, {{"t", 5.0}, {"ad", viewer}}});
    GameHarness game(setup);
    game.RunUntil(6.0);
    const bool paid = std::string(viewer) == "complete";
    EXPECT_EQ(game.Stored("Skin_3"), paid ? 1 : 0);
    EXPECT_EQ(WornSkin(game), paid ? 3 : 0);
    EXPECT_EQ(game.Shows(kScreen), !paid);
    EXPECT_EQ(game.Stored("coins", 50), 50);
  }
}

}  // namespace
