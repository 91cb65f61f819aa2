/*
 * Runs one attempt at a level, from loading it to the scene reload that ends it. Start calls
 * LoadLevel, which turns the stored level number into a template, instantiates it, applies its
 * theme and sets up the interface. The result handlers pay coins or request ads and finish in
 * ResetLevel, directly or through CallAd's timed overlay. Progress passes between attempts through
 * the stored settings, and of the methods here only NextLevel advances the level. Rewarded videos
 * lead back into the grant methods through callbacks tied to this manager.
 */
#include "game/flow/GameManager.h"

#include "engine/automation/Trace.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/settings/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdsGapTimer.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BigBanner.h"
#include "game/ads/InAppReviewManager.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/core/RandomStreams.h"
#include "game/flow/GameStats.h"
#include "game/flow/PrefsKeys.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// Read afresh on each call, so a value written by NextLevel is seen at once.
int StoredLevel() {
  return engine::Prefs::GetInt(keys::kLevel, 0);
}
// Zero-based, unlike DisplaySuffix: with 4 stored, a placement ends in "Lvl4" while the player
// sees LEVEL 5.
std::string LevelSuffix() {
  return std::to_string(StoredLevel());
}
// The level as the player sees it.
std::string DisplaySuffix() {
  return std::to_string(StoredLevel() + 1);
}
}  // namespace

void GameManager::Describe(engine::ComponentTypeBuilder<GameManager>& t) {
  // Of the power-ups, only the requests are registered by name; the underscored grants are not.
  t.Field("isTest", &GameManager::isTest)
      .Field("testNumber", &GameManager::testNumber)
      .Field("DeathBoundaryObj", &GameManager::DeathBoundaryObj)
      .Field("MagnetObj", &GameManager::MagnetObj)
      .Field("hole2DColider", &GameManager::hole2DColider)
      .Field("ground2DColider", &GameManager::ground2DColider)
      .Field("generatedMeshCollider", &GameManager::generatedMeshCollider)
      .Field("GroundCollider", &GameManager::GroundCollider)
      .Field("levelParent", &GameManager::levelParent)
      .Field("mainMesh", &GameManager::mainMesh)
      .Field("boundariesMesh", &GameManager::boundariesMesh)
      .Field("mainMat", &GameManager::mainMat)
      .Field("boundayMat", &GameManager::boundayMat)
      .Field("textObj", &GameManager::textObj)
      .Field("adLoading", &GameManager::adLoading)
      .Field("adLoadingFill", &GameManager::adLoadingFill)
      .Method("LoadLevel", &GameManager::LoadLevel)
      .Method("NextLevel", &GameManager::NextLevel)
      .Method("ResetLevel", &GameManager::ResetLevel)
      .Method("Win_Claim_500", &GameManager::Win_Claim_500)
      .Method("CallBack_Claim500", &GameManager::CallBack_Claim500)
      .Method("Win_No_Thanks", &GameManager::Win_No_Thanks)
      .Method("Lose_Skip", &GameManager::Lose_Skip)
      .Method("Lose_No_Thanks", &GameManager::Lose_No_Thanks)
      .Method("HoleSizePoweUP", &GameManager::HoleSizePoweUP)
      .Method("MagnetPoweUP", &GameManager::MagnetPoweUP)
      .Method("FreezePoweUP", &GameManager::FreezePoweUP);
}

// Stored level 12 gives index 12, which LoadLevel plays as Level_13. From 60 on, each call makes a
// new draw, so call it once per load and reuse the result, or path and theme may disagree. Without
// a random source the index is 0.
int GameManager::TemplateIndexFor(int storedLevel) {
  if (storedLevel < kTemplateCount) return storedLevel;
  engine::World* world = engine::World::Current();
  engine::Random* random = world ? world->random : nullptr;
  // Template 60 is played only once, as the 60th level: replays draw from the first 59.
  return random ? random->Range(random->Stream(kLevelStream), 0, kTemplateCount - 1) : 0;
}

// Bands are 15 templates wide: index 14 is in band 0, 15 in band 1, and 45 to 59 in band 3.
int GameManager::BandOf(int templateIndex) {
  if (templateIndex < 15) return 0;
  if (templateIndex < 30) return 1;
  if (templateIndex < 45) return 2;
  return 3;
}

void GameManager::Start() {
  world().time().targetFrameRate = 60;
  // Must be set before LoadLevel, which takes the interface from this field.
  uiManager = UIManager::Instance();
  BigBanner::Hide();
  LoadLevel();
}

void GameManager::LoadLevel() {
  const int stored = StoredLevel();
  UIManager* ui = uiManager.get();
  if (ui && ui->levelText) ui->levelText->text = "LEVEL " + std::to_string(stored + 1);
  if (ui) ui->SetLevelBar();

  const int t = TemplateIndexFor(stored);
  // The test number is used as it stands, counting from 1. In test mode the theme and the review
  // request are skipped, and the trace gets a null band.
  const int templateNumber = isTest ? testNumber : t + 1;
  const std::string path = "Levels/Level_" + std::to_string(templateNumber);
  if (auto* trace = world().services().trace) {
    trace->Write("level", {{"path", path},
                           {"template", templateNumber},
                           {"display", stored + 1},
                           {"band", isTest ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(BandOf(t))}});
  }
  try {
    // Throwing here sends a missing content source through the same logging as a bad template;
    // loading then goes on with levelObj not set by this call.
    if (!world().resources) throw engine::ContentError(path + ": no content loaded");
    auto roots = world().resources->Instantiate(world(), path, levelParent.get());
    if (!roots.empty()) levelObj = roots.front();
  } catch (const engine::ContentError& e) {
    for (const auto& line : e.lines) engine::Log::Write(line);
  }
  // A level is made once per scene load: its parsed template would only hold memory
  // (the prefabs it places stay cached, every level shares them).
  if (world().resources) world().resources->Forget(path);
  // Its bodies are made with it, in the frame that loads it, not by whatever first touches
  // one in the next frame: the frames after a load then cost what any other frame does. So is
  // the cut ground's shape, from the hole's first cut.
  if (OnChangePosition* hole = world().FirstOnRoster<OnChangePosition>()) hole->CutWhileLoading();
  if (auto* physics = engine::PhysicsScene::Of(world())) physics->Sync();

  if (!isTest) {
    ApplyTheme(BandOf(t));
    // These are template indices, Level_5 and Level_25, not stored levels, so a later replay that
    // draws either one calls Review again.
    if (t == 4 || t == 24) {
      if (auto* review = InAppReviewManager::instance.get()) review->Review();
    }
  }

  // Empty when the level failed to load or its root has no definition, so users must test it.
  curLevelDefinition = levelObj ? levelObj->GetComponent<LevelDefinition>() : nullptr;
  if (ui) {
    ui->ShowPowerUpButtons();
    ui->ShowOnBoaring();
    ui->ShowResourceCounters(levelObj.get());
  }
}

void GameManager::ApplyTheme(int band) {
  auto assign = [band](const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                       const std::vector<std::shared_ptr<engine::Material>>& materials) {
    // A band without a material leaves the renderers as they are: with three materials, band 3
    // changes nothing.
    if (band >= static_cast<int>(materials.size())) return;
    for (const auto& r : renderers)
      if (auto* renderer = r.get()) renderer->sharedMaterial = materials[band];
  };
  assign(mainMesh, mainMat);
  assign(boundariesMesh, boundayMat);
}

void GameManager::NextLevel() {
  // Written before the reload, because the next LoadLevel picks its template from this value.
  engine::Prefs::SetInt(keys::kLevel, StoredLevel() + 1);
  ResetLevel();
}

void GameManager::ResetLevel() {
  world().scenes().ReloadActiveScene();
}

void GameManager::Win_Claim_500() {
  // The reward may arrive after this scene is gone: the action checks that we still exist.
  AdsManager::RequestRewarded(Rewarded(*this, &GameManager::CallBack_Claim500));
}

void GameManager::CallBack_Claim500() {
  BigBanner::Hide();
  GA_Aanalytics::GA_CustomDesingEvent("X2Coin_Level_" + LevelSuffix());
  // The coins go to the stored wallet, so they outlast the reload that follows.
  GameStats::instance().AddCoins(200);
  ResetLevel();
}

void GameManager::Win_No_Thanks() {
  BigBanner::Hide();
  GA_Aanalytics::GA_CustomDesingEvent("WinNoThanks_Level_" + LevelSuffix());
  GameStats::instance().AddCoins(50);
  CallAd("Win_NoThanks_Lvl" + LevelSuffix());
}

void GameManager::Lose_Skip() {
  GA_Aanalytics::GA_CustomDesingEvent("LoseSkip_Level_" + LevelSuffix());
  CallAd("LoseSkip_Lvl" + LevelSuffix());
}

void GameManager::Lose_No_Thanks() {
  ResetLevel();
}

void GameManager::CallAd(const std::string& placement) {
  // Stored levels 0 to 3, shown as 1 to 4, never get an ad here; they reload at once, as does a
  // call before the gap timer is ready.
  if (StoredLevel() < 4 || !AdsGapTimer::Ready()) {
    ResetLevel();
    return;
  }
  engine::Image* fill = adLoadingFill.get();
  if (fill) fill->fillAmount = 0.f;
  if (auto* overlay = adLoading.get()) overlay->SetActive(true);
  // The interstitial is requested after 1 s, when the 3 s fill is about a third full; the reload
  // waits for the fill, not for the ad.
  StartCoroutine(ShowAdWithWait(1.f, placement));
  BigBanner::Show();
  // Holds a reference instead of a bare this, so the banner is hidden even if the manager has gone
  // by then.
  auto finish = [self = engine::Ref<GameManager>(this)] {
    BigBanner::Hide();
    if (GameManager* gm = self.get()) gm->ResetLevel();
  };
  if (fill) {
    engine::Ref<engine::Image> fillRef = fill;
    engine::TweenFloat(fill->gameObject(), 0.f, 1.f, 3.f,
                       [fillRef](float v) {
                         if (auto* f = fillRef.get()) f->fillAmount = v;
                       })
        .SetEase(engine::Ease::Linear)
        .OnComplete(finish);
  } else {
    // Without the overlay's fill the same 3 s pass on this component's clock.
    engine::TweenFloat(gameObject(), 0.f, 1.f, 3.f, [](float) {}).SetEase(engine::Ease::Linear).OnComplete(finish);
  }
}

// The placement is taken by value because the coroutine resumes after CallAd has returned, when
// the caller's temporary string no longer exists.
engine::Routine GameManager::ShowAdWithWait(float wait, std::string placement) {
  co_await engine::WaitForSeconds{wait};
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitial(placement);
}

// ---------------------------------------------------------------- power-ups

void GameManager::HoleSizePoweUP() {
  AdsManager::RequestRewarded(Rewarded(*this, &GameManager::_HoleSizePoweUP));
}

void GameManager::MagnetPoweUP() {
  AdsManager::RequestRewarded(Rewarded(*this, &GameManager::_MagnetPoweUP));
}

void GameManager::FreezePoweUP() {
  AdsManager::RequestRewarded(Rewarded(*this, &GameManager::_FreezePoweUP));
}

// No flag guards this one, so it can be granted repeatedly; the event is sent even when no active
// player is found.
void GameManager::_HoleSizePoweUP() {
  GA_Aanalytics::GA_CustomDesingEvent("size_pwr_" + DisplaySuffix());
  if (Player* player = world().FindFirstActive<Player>()) player->_HoleSizeUpgrade();
}

void GameManager::_MagnetPoweUP() {
  // Tested before the event, so a repeated grant is not counted twice. The flag is never cleared
  // here; a manager built by the scene reload starts with it false.
  if (isMagnetPowerUp) return;
  GA_Aanalytics::GA_CustomDesingEvent("magnet_pwr_" + DisplaySuffix());
  if (auto* magnet = MagnetObj.get()) magnet->SetActive(true);
  isMagnetPowerUp = true;
}

void GameManager::_FreezePoweUP() {
  if (isFreezePowerUp) return;
  GA_Aanalytics::GA_CustomDesingEvent("frz_pwr_" + DisplaySuffix());
  // Unlike the magnet, no object is switched on: setting the flag is all this grant does.
  isFreezePowerUp = true;
}

}  // namespace game
