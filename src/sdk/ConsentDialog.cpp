/*
 * Builds the consent form once, hidden, and afterwards only switches parts of it on and off. One
 * card holds two pages, a notice and a list of purposes, of which ShowPage shows one at a time.
 * Row presses flip entries of chosen_, and ShowTick copies each entry to its tick mark. Consenting
 * to all, refusing all and confirming the list end alike in Choose, which hands a string of '1'
 * and '0' to onChoice.
 */
#include "sdk/ConsentDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayWidgets.h"

namespace sdk {

namespace {

using namespace overlay;

// The eleven purposes of the IAB's transparency and consent framework, in order.
constexpr const char* kPurposes[ConsentScreen::kPurposeCount] = {
    "Store and/or access information on a device",
    "Use limited data to select advertising",
    "Create profiles for personalised advertising",
    "Use profiles to select personalised advertising",
    "Create profiles to personalise content",
    "Use profiles to select personalised content",
    "Measure advertising performance",
    "Measure content performance",
    "Understand audiences through statistics",
    "Develop and improve services",
    "Use limited data to select content",
};

constexpr glm::vec2 kNoticeCard{940.f, 1040.f};
constexpr glm::vec2 kPurposesCard{980.f, 1480.f};
// The distance from one row to the next; rows are 84 high, which leaves a gap of 12.
constexpr float kRowHeight = 96.f;
constexpr glm::vec4 kTickOn{0.18f, 0.62f, 0.36f, 1.f};
constexpr glm::vec4 kTickOff{0.80f, 0.81f, 0.85f, 1.f};

engine::GameObject& Page(engine::World& world, engine::GameObject& card, const char* name) {
  engine::GameObject& page = world.CreateObject(name, &card.transform());
  Fill(page);
  return page;
}

}  // namespace

ConsentDialog::ConsentDialog(engine::World& world) : world_(world) {
  Build(world);
}

// The root may already be gone or marked destroyed, so both are checked before world_ is used; a
// live root needs the world to outlive this dialogue.
ConsentDialog::~ConsentDialog() {
  if (engine::GameObject* root = root_.get(); root && !root->isDestroyed()) world_.Destroy(*root);
}

// The button callbacks capture this, so the objects built here must not take presses after the
// dialogue is gone; the destructor destroys their root.
void ConsentDialog::Build(engine::World& world) {
  engine::GameObject& root = Root(world, "ConsentForm", kSortingOrder);
  root_ = &root;
  engine::GameObject& dialogue = world.CreateObject("Dialogue", &root.transform());
  Fill(dialogue);
  Backdrop(world, dialogue);
  engine::GameObject& card = world.CreateObject("Card", &dialogue.transform());
  // Kept because ShowPage resizes the card to suit the page.
  card_ = &Place(card, {0.5f, 0.5f}, {0.f, 0.f}, kNoticeCard);
  Paint(card, kCardFace, 44.f, true).look.shadowBlur = 24.f;

  engine::GameObject& notice = Page(world, card, "Notice");
  auto& title = Label(world, notice, "Title", "We value your privacy", 64.f, kInk, {0.f, 390.f}, {820.f, 100.f});
  title.bold = true;
  Label(world, notice, "Body",
        "We and our partners store and read data on\n"
        "this device to show ads, measure them and\n"
        "understand how the game is played.\n\n"
        "You can consent to all of it, refuse it,\n"
        "or choose purpose by purpose.",
        36.f, kMutedInk, {0.f, 140.f}, {840.f, 340.f});
  PushButton(world, notice, "ConsentAll", "Consent", {0.f, -150.f}, {700.f, 120.f}, kAccent, kWhite,
             [this] { Choose(std::string(kPurposeCount, '1')); });
  PushButton(world, notice, "RefuseAll", "Do not consent", {0.f, -295.f}, {700.f, 120.f}, kPlainFace, kInk,
             [this] { Choose(std::string(kPurposeCount, '0')); });
  auto& manage = PushButton(world, notice, "ChoosePurposes", "Manage options", {0.f, -430.f}, {700.f, 100.f}, kCardFace,
                            kAccent, [this] { ShowPage(true); });
  if (auto* face = manage.gameObject().GetComponent<engine::Image>()) face->look.edgeHeight = 0.f;  // a link, not a key
  notice_ = &notice;

  engine::GameObject& purposes = Page(world, card, "Purposes");
  auto& heading = Label(world, purposes, "Title", "Choose purposes", 60.f, kInk, {0.f, 650.f}, {860.f, 100.f});
  heading.bold = true;
  const float top = 530.f;
  for (int i = 0; i < kPurposeCount; ++i) {
    // Rows run downwards from 530: the first is at 530, the second at 434 and the eleventh at 530
    // - 960 = -430.
    const float y = top - static_cast<float>(i) * kRowHeight;
    // Object names count from 1, as the captions do, while Toggle takes the index from 0. The
    // callback copies i, since the loop variable is gone by the time of a press.
    auto& row = PushButton(world, purposes, "Purpose_" + std::to_string(i + 1), "", {0.f, y}, {900.f, 84.f},
                           {0.93f, 0.94f, 0.96f, 1.f}, kInk, [this, i] { Toggle(i); });
    engine::GameObject& rowObject = row.gameObject();
    // Assigning a whole new look resets every setting but the corner radius to its default,
    // including what PushButton may have set.
    if (auto* image = rowObject.GetComponent<engine::Image>()) image->look = {.cornerRadius = 20.f};
    engine::GameObject& tick = world.CreateObject("Tick", &rowObject.transform());
    Place(tick, {0.f, 0.5f}, {24.f, 0.f}, {52.f, 52.f});
    ticks_[i] = &Paint(tick, kTickOff, 14.f);
    checks_[i] = &Label(world, tick, "Check", "\u2713", 44.f, kWhite).gameObject();
    engine::GameObject& caption = world.CreateObject("Caption", &rowObject.transform());
    auto& r = Place(caption, {0.f, 0.5f}, {96.f, 0.f}, {780.f, 84.f});
    // With the pivot on its left edge the caption grows rightwards from 96, ending at 876 within
    // the 900-wide row.
    r.pivot = {0.f, 0.5f};
    auto& text = caption.AddComponent<engine::Text>();
    text.text = std::to_string(i + 1) + ". " + kPurposes[i];
    text.fontSize = 32.f;
    text.color = kInk;
    text.alignment = engine::TextAnchor::MiddleLeft;
  }
  // One row step below the last row and 60 more: 530 - 1056 - 60 = -586, still inside the
  // 1480-high card. It follows kPurposeCount, but the card's height does not.
  const float buttons = top - static_cast<float>(kPurposeCount) * kRowHeight - 60.f;
  PushButton(world, purposes, "BackToNotice", "Back", {-250.f, buttons}, {360.f, 110.f}, kPlainFace, kInk,
             [this] { ShowPage(false); });
  PushButton(world, purposes, "ConfirmChoices", "Confirm choices", {190.f, buttons}, {480.f, 110.f}, kAccent, kWhite,
             [this] { Choose(Chosen()); });
  purposes_ = &purposes;

  dialogue_ = &dialogue;
  // Only the dialogue is switched off, not the root, so ShowForm has a single object to turn back
  // on.
  dialogue.SetActive(false);
}

// Starts afresh each time: earlier ticks are cleared and the notice page is chosen before the
// dialogue becomes active, so no old choice shows.
void ConsentDialog::ShowForm() {
  chosen_.fill(false);
  for (int i = 0; i < kPurposeCount; ++i) ShowTick(i);
  ShowPage(false);
  if (engine::GameObject* dialogue = dialogue_.get()) dialogue->SetActive(true);
}

void ConsentDialog::HideForm() {
  if (engine::GameObject* dialogue = dialogue_.get()) dialogue->SetActive(false);
}

void ConsentDialog::ShowPage(bool purposes) {
  if (engine::GameObject* notice = notice_.get()) notice->SetActive(!purposes);
  if (engine::GameObject* page = purposes_.get()) page->SetActive(purposes);
  if (engine::RectTransform* card = card_.get()) card->sizeDelta = purposes ? kPurposesCard : kNoticeCard;
}

// `purpose` indexes the arrays unchecked and must be from 0 to kPurposeCount - 1, as the row
// callbacks guarantee.
void ConsentDialog::Toggle(int purpose) {
  chosen_[purpose] = !chosen_[purpose];
  ShowTick(purpose);
}

void ConsentDialog::ShowTick(int purpose) {
  if (auto* tick = ticks_[purpose].get()) tick->color = chosen_[purpose] ? kTickOn : kTickOff;
  if (engine::GameObject* check = checks_[purpose].get()) check->SetActive(chosen_[purpose]);
}

// The first character stands for purpose 1: with only purposes 1 and 3 ticked the result is
// "10100000000".
std::string ConsentDialog::Chosen() const {
  std::string purposes;
  for (bool on : chosen_) purposes += on ? '1' : '0';
  return purposes;
}

// With onChoice set the form stays up until HideForm is called; without it the form hides itself,
// or its backdrop would go on taking presses.
void ConsentDialog::Choose(const std::string& purposes) {
  // The SDK hides the form as it takes the choice.
  if (onChoice)
    onChoice(purposes);
  else
    HideForm();
}

}  // namespace sdk
