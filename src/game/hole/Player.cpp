/*
 * Steers the avatar after the pointer and settles how the level ends. Update casts the pointer
 * onto a horizontal plane, limits the target to Xval and Zval and eases towards it. A win, a fail
 * and a boundary fail all pass through BeginOutcome, which lets only the first through; isWin or
 * isFail then also stops Update. What follows an outcome is delayed, partly through Invoke calls
 * that name a method by string. The stored level counts from 0, while event names and the trace
 * show one more.
 */
#include "game/hole/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/Trace.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/settings/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/BigBanner.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/capture/CaptureImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/hole/OnChangePosition.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
std::string DisplayLevel() {
  return std::to_string(engine::Prefs::GetInt(keys::kLevel, 0) + 1);
}
}  // namespace

// The outcome code invokes AutoMoveToNextLevel and ShowMrecWithDelay by these strings, so a rename
// has to change both places.
void Player::Describe(engine::ComponentTypeBuilder<Player>& t) {
  t.Field("isBoundaryLevel", &Player::isBoundaryLevel)
      .Field("allSkins", &Player::allSkins)
      .Field("moveSpeed", &Player::moveSpeed)
      .Field("holeScript", &Player::holeScript)
      .Field("leftEye", &Player::leftEye)
      .Field("rightEye", &Player::rightEye)
      .Field("cam", &Player::cam)
      .Field("particleSystem", &Player::particleSystem)
      .Field("Xval", &Player::Xval)
      .Field("Zval", &Player::Zval)
      .Method("AutoMoveToNextLevel", &Player::AutoMoveToNextLevel)
      .Method("_ResetLevel", &Player::_ResetLevel)
      .Method("_ResetLevelFail", &Player::_ResetLevelFail)
      .Method("ShowMrecWithDelay", &Player::ShowMrecWithDelay)
      .Method("SetSkin", &Player::SetSkin)
      .Method("HoleSizeUpgrade", &Player::HoleSizeUpgrade);
}

void Player::Awake() {
  // Boundary levels replace the configured limits with a square of 2.5 units either way from the
  // origin.
  if (isBoundaryLevel) {
    Xval = {-2.5f, 2.5f};
    Zval = {-2.5f, 2.5f};
  }
  ChangeSkin();
}

// Every skin is switched off before one is switched on, so at most one shows. A stored index
// outside the list shows none.
void Player::ChangeSkin() {
  const int skin = engine::Prefs::GetInt(keys::kSkin, 0);
  for (auto& s : allSkins)
    if (auto* o = s.get()) o->SetActive(false);
  if (skin >= 0 && skin < static_cast<int>(allSkins.size()))
    if (auto* o = allSkins[skin].get()) o->SetActive(true);
}

void Player::SetSkin(int value) {
  // Rejected before the write, so this method never stores an index that allSkins lacks.
  if (value < 0 || value >= static_cast<int>(allSkins.size())) return;
  engine::Prefs::SetInt(keys::kSkin, value);
  ChangeSkin();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (auto* panel = ui->_skinPanelManager.get()) panel->UpdateSkinsData();
  if (auto* hud = ui->inGameScreen.get()) hud->SetActive(true);
}

void Player::_HoleSizeUpgrade() {
  // The hole supplies the routine, but it runs as a coroutine of this component.
  if (OnChangePosition* hole = holeScript.get()) StartCoroutine(hole->ScaleHole());
}

void Player::HoleSizeUpgrade() {
  _HoleSizeUpgrade();
}

void Player::Start() {
  gameManager = GameManager::Instance();
  if (isBoundaryLevel && gameManager && gameManager->DeathBoundaryObj) gameManager->DeathBoundaryObj->SetActive(true);
  if (!cam) cam = engine::Camera::main();
  fixedY = transform().position().y;
  // The plane lies at the avatar's starting height, so pointer hits and the avatar share one
  // height and a drag stays horizontal.
  groundPlane = engine::Plane::Through({0.f, 1.f, 0.f}, {0.f, fixedY, 0.f});
  uiManager = UIManager::Instance();
  joystick = uiManager->joystick;
  if (auto* j = joystick.get()) j->SetActive(true);
  const std::string level = "Level_" + DisplayLevel();
  GA_Aanalytics::GA_LevelStartEvent(level);
  GA_Aanalytics::GA_CustomDesingEvent(level + "_Start");
}

// The caller may use hit only when this returns true, as the last check can fail after hit has
// been written.
bool Player::RayToGround(glm::vec3& hit) const {
  const engine::Camera* camera = cam.get();
  const engine::Input* input = world().services().input;
  if (!camera || !input) return false;
  const engine::Ray ray = camera->ScreenPointToRay(input->mousePosition());
  const auto distance = groundPlane.Raycast(ray);
  if (!distance) return false;
  hit = ray.GetPoint(*distance);
  // A pointer far outside the screen gives a ray so flat its hit is not finite; the hole stays put.
  return std::isfinite(hit.x) && std::isfinite(hit.z);
}

// Follows exactPosition, the clamped target, rather than the eased position, so the eyes lead the
// movement. A target of x 2.5 and z 2.5 gives -0.25 across, and -0.1 limited to -0.05 up or down.
void Player::DriveEyes() {
  for (engine::Transform* eye : {leftEye.get(), rightEye.get()}) {
    if (!eye) continue;
    const glm::vec3 p = eye->localPosition();
    eye->SetLocalPosition({exactPosition.x / -10.f, std::clamp(exactPosition.z / -25.f, -0.05f, 0.05f), p.z});
  }
}

void Player::Update() {
  // Once the level has an outcome, input no longer moves the avatar.
  if (isWin || isFail) return;
  UIManager* ui = uiManager.get();
  if (ui && !ui->DetectInput()) return;
  const engine::Input* input = world().services().input;
  if (!input) return;
  glm::vec3 hit;
  if (input->GetMouseButtonDown(0)) {
    // Remembers how far the avatar is from the pressed point so it does not jump under the
    // pointer. With the avatar at x 1 and a press at 3 the offset is -2, and dragging to 4 aims
    // for 2.
    if (RayToGround(hit)) offset = transform().position() - hit;
    GameManager* gm = gameManager.get();
    if (gm && gm->curLevelDefinition && gm->curLevelDefinition->isOnBoardingLevel && ui && ui->_onBoaringManager)
      ui->_onBoaringManager->CloseOnBoaring();
  }
  if (input->GetMouseButton(0)) {
    if (RayToGround(hit)) {
      exactPosition = {std::clamp(hit.x + offset.x, Xval.x, Xval.y), fixedY,
                       std::clamp(hit.z + offset.z, Zval.x, Zval.y)};
      // The share of the remaining distance covered this frame: a moveSpeed of 10 and a 0.02 s
      // frame give 0.2, a fifth of the way. The cap at 1 keeps a long frame from overshooting the
      // target.
      const float t = std::clamp(moveSpeed * world().time().deltaTime, 0.f, 1.f);
      const glm::vec3 position = transform().position();
      transform().SetPosition(position + (exactPosition - position) * t);
    }
    DriveEyes();
    // Clearing the flag by hand makes it tell whether the avatar moved since the last check, which
    // switches the movement sound on or off while the button is held.
    if (transform().hasChanged) {
      transform().hasChanged = false;
      SoundManagerQuorin::Instance()->PlayMovement();
    } else {
      SoundManagerQuorin::Instance()->StopMovement();
    }
  }
  if (input->GetMouseButtonUp(0)) SoundManagerQuorin::Instance()->StopMovement();
}

// ------------------------------------------------------------------ outcomes

bool Player::BeginOutcome(const char* result, bool win, int& storedLevel, std::string& levelName) {
  if (isWin || isFail) return false;  // only the first outcome of a level counts
  (win ? isWin : isFail) = true;
  // Read before OnLevelWin stores the next level, so events and trace name the level just played:
  // a stored 3 gives Level_4.
  storedLevel = engine::Prefs::GetInt(keys::kLevel, 0);
  levelName = "Level_" + std::to_string(storedLevel + 1);
  if (auto* trace = world().services().trace)
    trace->Write("outcome", {{"result", result}, {"display", storedLevel + 1}});
  return true;
}

void Player::HideHud() {
  if (auto* hud = UIManager::Instance()->inGameScreen.get()) hud->SetActive(false);
}

void Player::ShowResultScreen(engine::Ref<engine::GameObject> screen, float delay,
                              std::shared_ptr<engine::AudioClip> clip) {
  // The screen's coroutine belongs to the UIManager, while the call below is timed on this
  // component; both get the same delay.
  if (UIManager* owner = uiManager.get()) owner->StartCoroutine(owner->ShowScreen(screen, delay, clip));
  Invoke("ShowMrecWithDelay", delay);  // the medium rectangle comes with the result screen
}

void Player::OnLevelWin() {
  int stored = 0;
  std::string level;
  if (!BeginOutcome("win", true, stored, level)) return;
  GA_Aanalytics::GA_LevelCompleteEvent(level);
  GA_Aanalytics::GA_CustomDesingEvent(level + "_Complete");
  // Saved at once and not after the delay, so the progress does not depend on the result screen or
  // the automatic move. Winning with 8 stored (Level_9) still moves on by itself; with 9 stored
  // (Level_10) the win screen comes up.
  engine::Prefs::SetInt(keys::kLevel, stored + 1);
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  sound->PlayClip(sound->swallowKill, true, 1.f);
  sound->PlayClip(sound->winClip, true, 1.f);
  if (auto* fx = particleSystem.get()) fx->SetActive(true);
  CaptureImage::Instance()->TakeScreenshot(1.5f);
  HideHud();
  // The first nine levels move on by themselves.
  if (stored + 1 <= 9)
    Invoke("AutoMoveToNextLevel", 1.75f);
  else if (uiManager)
    ShowResultScreen(uiManager->winScreen, 1.75f, sound->winScreen);
  sound->StopMovement();
}

void Player::OnLevelFail() {
  int stored = 0;
  std::string level;
  if (!BeginOutcome("fail", false, stored, level)) return;
  // The avatar shrinks to nothing in 0.5 s, well before the lose screen's 1.5 s delay is over.
  engine::TweenScale(transform(), glm::vec3(0.f), 0.5f).SetEase(engine::Ease::InBack);
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  sound->PlayClip(sound->closeHoleClip, true, 1.f);
  GA_Aanalytics::GA_LevelFailEvent(level);
  GA_Aanalytics::GA_CustomDesingEvent(level + "_Fail_Ate");
  CaptureImage::Instance()->TakeScreenshot(1.25f);
  HideHud();
  // The special lose screen shows once per install, on levels 4 and 6.
  UIManager* ui = UIManager::Instance();
  engine::Ref<engine::GameObject> screen = ui->loseScreen;
  // The stored level counts from 0, so 3 and 5 here are levels 4 and 6.
  const char* retryKey = stored == 3 ? keys::kLevel4Retry : stored == 5 ? keys::kLevel6Retry : nullptr;
  if (retryKey && engine::Prefs::GetInt(retryKey, 0) == 0) {
    // Set as soon as the special screen is chosen, so the next fail on that level gets the
    // ordinary one.
    engine::Prefs::SetInt(retryKey, 1);
    screen = ui->loseScreen_Special;
  }
  ShowResultScreen(screen, 1.5f, sound->loseScreen);
  sound->StopMovement();
}

// Reached from Collectables::OnTriggerEnter when a prop touches "Death". Several props may do so,
// but BeginOutcome lets one call through. Unlike OnLevelFail it neither shrinks the avatar nor
// picks the special screen.
void Player::OnLevelFailBoundary() {
  int stored = 0;
  std::string level;
  if (!BeginOutcome("fail_boundary", false, stored, level)) return;
  GA_Aanalytics::GA_LevelFailEvent(level);
  GA_Aanalytics::GA_CustomDesingEvent(level + "_Fail_Bou");
  CaptureImage::Instance()->TakeScreenshot(0.75f);
  HideHud();
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  ShowResultScreen(UIManager::Instance()->loseScreen, 1.f, sound->loseScreen);
  sound->StopMovement();
}

void Player::AutoMoveToNextLevel() {
  GameManager::Instance()->Win_No_Thanks();
}
void Player::_ResetLevel() {
  world().scenes().ReloadActiveScene();
}
// Neither fail method changes the stored level, so the reloaded scene finds the same one.
void Player::_ResetLevelFail() {
  world().scenes().ReloadActiveScene();
}
void Player::ShowMrecWithDelay() {
  BigBanner::Show();
}

}  // namespace game
