/*
 * Draws test ads: a banner, a medium rectangle, and a full-screen ad with a countdown and a close
 * button. The constructor builds all of them once, hidden, under a root that is kept across scene
 * loads; the show and hide methods then only place, fill and toggle them. There is no clock here:
 * the owner passes the remaining time to SetSecondsLeft. Presses are only reported, through
 * onClose and onViewPressed, so taking the ad down after a close press is left to a call of
 * HideFullScreen.
 */
#include "sdk/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayWidgets.h"

namespace sdk {

namespace {

using overlay::Fill;
using overlay::kReference;  // canvas units of the overlay (the game's own reference screen)
using overlay::Paint;
using overlay::Place;

// The banner is a strip under the HUD's bottom buttons; the medium rectangle a
// box above the result panels, where the HUD (hidden with them) keeps its controls.
constexpr glm::vec2 kBannerSize{1080.f, 46.f};
constexpr glm::vec2 kMrecSize{360.f, 300.f};
constexpr glm::vec4 kAdInk{0.10f, 0.10f, 0.12f, 1.f};
constexpr glm::vec4 kTestYellow{1.f, 0.84f, 0.18f, 1.f};

// Calls overlay::Label by its qualified name, since the plain name would mean this wrapper again.
engine::Text& Label(engine::World& world, engine::GameObject& parent, const char* name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 pos = {0.f, 0.f}, glm::vec2 box = {0.f, 0.f}) {
  auto& t = overlay::Label(world, parent, name, text, size, color, pos, box);
  t.bold = true;  // every text of a test ad is set bold
  return t;
}

// Where an anchor puts a view of `size`: its own corner or edge of the screen.
glm::vec2 AnchorPoint(AdAnchor anchor) {
  // x runs from left to right and y from bottom to top, both from 0 to 1, so the top left corner
  // is {0, 1}.
  switch (anchor) {
    case AdAnchor::TopLeft:
      return {0.f, 1.f};
    case AdAnchor::TopCenter:
      return {0.5f, 1.f};
    case AdAnchor::TopRight:
      return {1.f, 1.f};
    case AdAnchor::Centered:
      return {0.5f, 0.5f};
    case AdAnchor::CenterLeft:
      return {0.f, 0.5f};
    case AdAnchor::CenterRight:
      return {1.f, 0.5f};
    case AdAnchor::BottomLeft:
      return {0.f, 0.f};
    case AdAnchor::BottomCenter:
      return {0.5f, 0.f};
    case AdAnchor::BottomRight:
      return {1.f, 0.f};
  }
  // Reached only by a value outside the cases above, which is then treated like BottomCenter.
  return {0.5f, 0.f};
}

}  // namespace

AdOverlay::AdOverlay(engine::World& world, const std::string& name, const std::string& network) : world_(world) {
  root_ = &Build(world, name, network);
}

AdOverlay::~AdOverlay() {
  // Since the root outlives scene loads, it has to be removed here, and with it the buttons whose
  // handlers point at this overlay. The check covers a root that was destroyed earlier by other
  // means.
  if (engine::GameObject* root = root_.get(); root && !root->isDestroyed()) world_.Destroy(*root);
}

engine::GameObject& AdOverlay::Build(engine::World& world, const std::string& name, const std::string& network) {
  engine::GameObject& root = world.CreateObject(name);
  const std::string note =
      network.empty() ? "A stand-in for the ad network's video." : "A stand-in for the " + network + " network's ad.";
  // Without this the overlay would go away with the scene it was built in, while its owner still
  // held it.
  world.KeepAcrossLoads(root);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.inputWhilePaused = true;
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReference;
  scaler.matchWidthOrHeight = 0.5f;

  // The banner strip and the medium rectangle; placed at their anchor when shown.
  engine::GameObject& banner = world.CreateObject("TestBanner", &root.transform());
  // Of this placement only the size lasts: ShowView overwrites the anchors, the pivot and the
  // position. The same goes for the medium rectangle.
  Place(banner, {0.5f, 0.f}, {0.f, 0.f}, kBannerSize);
  Paint(banner, kTestYellow, 0.f, true);
  Label(world, banner, "Label", "TEST AD  ·  " + (network.empty() ? "" : network + " ") + "banner", 30.f, kAdInk);
  banner.SetActive(false);
  banner_ = &banner;

  engine::GameObject& mrec = world.CreateObject("TestMrec", &root.transform());
  Place(mrec, {0.5f, 1.f}, {0.f, 0.f}, kMrecSize);
  Paint(mrec, {0.95f, 0.95f, 0.97f, 1.f}, 24.f, true);
  // The handler reads onViewPressed at the time of the press, so it may be set after construction
  // or left empty.
  mrec.AddComponent<engine::Button>().onClick.push_back([this] {
    if (onViewPressed) onViewPressed();
  });
  engine::GameObject& mrecBadge = world.CreateObject("Badge", &mrec.transform());
  Place(mrecBadge, {0.5f, 1.f}, {0.f, -24.f}, {300.f, 70.f});
  Paint(mrecBadge, kTestYellow, 9999.f);
  Label(world, mrecBadge, "Label", "TEST AD", 38.f, kAdInk);
  Label(world, mrec, "Kind", "medium rectangle", 34.f, kAdInk, {0.f, -24.f}, {340.f, 80.f});
  mrec.SetActive(false);
  mrec_ = &mrec;
  // The full-screen test ad, last so it covers everything: no press gets through.
  engine::GameObject& full = world.CreateObject("TestAd", &root.transform());
  Fill(full);
  Paint(full, {0.06f, 0.06f, 0.08f, 0.96f}, 0.f, true);
  engine::GameObject& card = world.CreateObject("Card", &full.transform());
  Place(card, {0.5f, 0.5f}, {0.f, 60.f}, {860.f, 980.f});
  Paint(card, {0.95f, 0.95f, 0.97f, 1.f}, 40.f);
  engine::GameObject& badge = world.CreateObject("Badge", &card.transform());
  Place(badge, {0.5f, 1.f}, {0.f, -60.f}, {420.f, 110.f});
  Paint(badge, kTestYellow, 9999.f);
  Label(world, badge, "Label", "TEST AD", 60.f, kAdInk);
  // This label, the countdown and the close label are kept in members because ShowFullScreen and
  // SetSecondsLeft rewrite their texts; the words given here are only the initial ones.
  kind_ = &Label(world, card, "Kind", "Interstitial", 58.f, kAdInk, {0.f, 170.f}, {800.f, 100.f});
  Label(world, card, "Note", note, 38.f, {0.35f, 0.36f, 0.42f, 1.f}, {0.f, 60.f}, {800.f, 90.f});
  countdown_ = &Label(world, card, "Countdown", "", 150.f, kAdInk, {0.f, -150.f}, {600.f, 220.f});
  engine::GameObject& close = world.CreateObject("CloseAd", &full.transform());
  Place(close, {0.5f, 0.f}, {0.f, 220.f}, {520.f, 140.f});
  Paint(close, {0.85f, 0.25f, 0.30f, 1.f}, 44.f, true);
  close.AddComponent<engine::Button>().onClick.push_back([this] {
    if (onClose) onClose();
  });
  closeLabel_ = &Label(world, close, "Label", "CLOSE", 56.f, {1.f, 1.f, 1.f, 1.f});
  full.SetActive(false);
  fullScreen_ = &full;
  close_ = &close;

  return root;
}

// Here closeAfter decides only whether the close button is there from the start: an interstitial
// with 5.0 opens without it, one with 0.0 has it at once. The countdown's text is left to
// SetSecondsLeft.
void AdOverlay::ShowFullScreen(const std::string& kind, bool rewarded, double closeAfter) {
  // Kept for SetSecondsLeft, which brings in the close button only for an ad without a reward.
  rewarded_ = rewarded;
  if (engine::Text* title = kind_.get()) title->text = kind;
  if (engine::Text* label = closeLabel_.get()) label->text = rewarded ? "CLOSE (NO REWARD)" : "CLOSE";
  // An interstitial's close button comes when its time is up; a rewarded video may be left at any time.
  if (engine::GameObject* close = close_.get()) close->SetActive(rewarded || closeAfter <= 0.0);
  if (engine::GameObject* full = fullScreen_.get()) full->SetActive(true);
}

void AdOverlay::SetSecondsLeft(double seconds) {
  // Rounds up, so 4.2 shows 5 and the last second shows 1 until it has run out. The small
  // subtraction keeps a rounding error such as 3.0000001 from showing as 4.
  const int whole = static_cast<int>(std::ceil(seconds - 1e-6));
  // At zero or below the number is cleared, so no 0 or negative count is shown.
  if (engine::Text* countdown = countdown_.get()) countdown->text = whole > 0 ? std::to_string(whole) : "";
  // An interstitial's button appears with the same update that clears the number. A rewarded ad
  // needs nothing here, as ShowFullScreen has already shown its button.
  if (!rewarded_ && whole <= 0)
    if (engine::GameObject* close = close_.get()) close->SetActive(true);
}

void AdOverlay::HideFullScreen() {
  if (engine::GameObject* full = fullScreen_.get()) full->SetActive(false);
}

void AdOverlay::ShowView(AdFormat format, AdAnchor anchor) {
  // A format other than Banner is taken to mean the medium rectangle, here and in HideView.
  engine::GameObject* view = (format == AdFormat::Banner ? banner_ : mrec_).get();
  if (!view) return;
  if (auto* r = view->GetComponent<engine::RectTransform>()) {
    // With anchors and pivot on the same point and no offset, the view lies flush with its edge:
    // TopRight sets all three to {1, 1}, so the view's top right corner meets the screen's.
    r->anchorMin = r->anchorMax = r->pivot = AnchorPoint(anchor);
    r->anchoredPosition = glm::vec2(0.f);
  }
  view->SetActive(true);
}

void AdOverlay::HideView(AdFormat format) {
  // Touches only the view of the given format, so the banner and the rectangle can be up together
  // and be hidden separately.
  if (engine::GameObject* view = (format == AdFormat::Banner ? banner_ : mrec_).get()) view->SetActive(false);
}

}  // namespace sdk
