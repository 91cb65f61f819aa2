/*
 * Builds the rating prompt once, hidden, and then shows or hides it by switching one object on and
 * off. A tap on a star goes through Rate, which keeps the rating and recolours the stars and the
 * submit button; both bottom buttons go through Close, which reports the result to onClosed. The
 * interface objects belong to the world, so they are held through Ref and checked before use.
 */
#include "sdk/ReviewDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayWidgets.h"

namespace sdk {

namespace {
using namespace overlay;
constexpr glm::vec4 kStarOn{1.f, 0.72f, 0.10f, 1.f};
constexpr glm::vec4 kStarOff{0.78f, 0.79f, 0.83f, 1.f};
constexpr float kStarPitch = 150.f;
}  // namespace

ReviewDialog::ReviewDialog(engine::World& world) : world_(world) {
  Build(world);
}

ReviewDialog::~ReviewDialog() {
  // The world may have destroyed the root already. Otherwise it must go now, because its buttons'
  // callbacks hold a pointer to this dialogue.
  if (engine::GameObject* root = root_.get(); root && !root->isDestroyed()) world_.Destroy(*root);
}

void ReviewDialog::Build(engine::World& world) {
  engine::GameObject& root = Root(world, "RatingPrompt", kSortingOrder);
  root_ = &root;
  // Showing and hiding switch this child, so the root with its canvas stays active.
  engine::GameObject& dialogue = world.CreateObject("Dialogue", &root.transform());
  Fill(dialogue);
  Backdrop(world, dialogue);
  engine::GameObject& card = world.CreateObject("Card", &dialogue.transform());
  Place(card, {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 640.f});
  Paint(card, kCardFace, 44.f, true).look.shadowBlur = 24.f;
  auto& title = Label(world, card, "Title", "Enjoying the game?", 62.f, kInk, {0.f, 210.f}, {800.f, 100.f});
  title.bold = true;
  Label(world, card, "Body", "Tap a star to rate it on the store.", 36.f, kMutedInk, {0.f, 125.f}, {800.f, 70.f});
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on the middle star: the five stand at -300, -150, 0, 150 and 300, and boxes
    // 130 wide leave gaps of 20.
    const float x = (static_cast<float>(i) - 2.f) * kStarPitch;
    engine::GameObject& star = world.CreateObject("Star_" + std::to_string(i + 1), &card.transform());
    Place(star, {0.5f, 0.5f}, {x, -10.f}, {130.f, 130.f});
    // Fully transparent, this image is there to take the press over the whole box; the star one
    // sees is the label below.
    Paint(star, {0.f, 0.f, 0.f, 0.f}, 0.f, true);
    star.AddComponent<engine::Button>().onClick.push_back([this, i] { Rate(i + 1); });
    starLabels_[i] = &Label(world, star, "Glyph", "\u2605", 118.f, kStarOff);
  }
  PushButton(world, card, "NotNow", "Not now", {-205.f, -200.f}, {360.f, 110.f}, kPlainFace, kInk,
             [this] { Close(0); });
  // The callback reads stars_ when clicked, so it sends the latest rating rather than the one at
  // build time.
  submit_ = &PushButton(world, card, "Submit", "Submit", {205.f, -200.f}, {360.f, 110.f}, kAccent, kWhite,
                        [this] { Close(stars_); });
  // Relies on PushButton creating its label as the button's first child.
  submitLabel_ = submit_->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
  dialogue_ = &dialogue;
  dialogue.SetActive(false);
}

void ReviewDialog::ShowPrompt() {
  // Clears the rating left from an earlier showing, which also greys the submit button again.
  Rate(0);
  if (engine::GameObject* dialogue = dialogue_.get()) dialogue->SetActive(true);
}

void ReviewDialog::HidePrompt() {
  if (engine::GameObject* dialogue = dialogue_.get()) dialogue->SetActive(false);
}

// Rate(3) lights the stars at index 0 to 2; Rate(0) lights none.
void ReviewDialog::Rate(int stars) {
  stars_ = stars;
  for (int i = 0; i < kStars; ++i)
    if (engine::Text* glyph = starLabels_[i].get()) glyph->color = i < stars ? kStarOn : kStarOff;
  // Submitting needs a rating; until then the button is there but greyed.
  if (engine::Button* submit = submit_.get()) {
    submit->interactable = stars > 0;
    if (auto* face = submit->gameObject().GetComponent<engine::Image>()) face->color = stars > 0 ? kAccent : kPlainFace;
    if (engine::Text* label = submitLabel_.get()) label->color = stars > 0 ? kWhite : kMutedInk;
  }
}

// With a handler set the prompt stays up until the handler calls HidePrompt; without one it hides
// itself.
void ReviewDialog::Close(int stars) {
  if (onClosed)
    onClosed(stars);
  else
    HidePrompt();
}

}  // namespace sdk
