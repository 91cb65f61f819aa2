#include "sdk/OverlayWidgets.h"

#include <algorithm>

#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdScreen.h"

namespace sdk::overlay {

engine::GameObject& Root(engine::World& world, const std::string& name, int sortingOrder) {
  engine::GameObject& root = world.CreateObject(name);
  world.KeepAcrossLoads(root);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.inputWhilePaused = true;
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReference;
  scaler.matchWidthOrHeight = 0.5f;
  return root;
}

engine::RectTransform& Place(engine::GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto& r = o.AddComponent<engine::RectTransform>();
  // Anchor and pivot share one point, so pos runs from that point of the parent to the same point
  // of the object; {0.5, 0.5} with pos {0, 0} centres it.
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

void Fill(engine::GameObject& o) {
  auto& r = o.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size make the object follow its parent's size.
  r.anchorMin = glm::vec2(0.f);
  r.anchorMax = glm::vec2(1.f);
  r.sizeDelta = glm::vec2(0.f);
}

engine::Image& Paint(engine::GameObject& o, glm::vec4 color, float corner, bool takesPointer) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.look.cornerRadius = corner;
  image.raycastTarget = takesPointer;
  return image;
}

engine::Text& Label(engine::World& world, engine::GameObject& parent, const std::string& name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 pos, glm::vec2 box) {
  engine::GameObject& o = world.CreateObject(name, &parent.transform());
  // The default box of zero width means fill the parent, and pos is then ignored.
  if (box.x > 0.f)
    Place(o, {0.5f, 0.5f}, pos, box);
  else
    Fill(o);
  auto& t = o.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  return t;
}

engine::GameObject& Backdrop(engine::World& world, engine::GameObject& parent) {
  engine::GameObject& backdrop = world.CreateObject("Backdrop", &parent.transform());
  Fill(backdrop);
  Paint(backdrop, {0.02f, 0.03f, 0.06f, 0.62f}, 0.f, true);
  return backdrop;
}

engine::Button& PushButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const std::string& caption, glm::vec2 pos, glm::vec2 size, glm::vec4 face, glm::vec4 ink,
                           std::function<void()> onClick) {
  engine::GameObject& o = world.CreateObject(name, &parent.transform());
  Place(o, {0.5f, 0.5f}, pos, size);
  // Half the height as corner radius rounds the ends fully: a button 110 high gets a radius of 55.
  auto& image = Paint(o, face, size.y * 0.5f, true);
  image.look.edgeHeight = 8.f;
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.push_back(std::move(onClick));
  // The label must stay the button's first child: ReviewDialog::Build finds it with GetChild(0).
  auto& label = Label(world, o, "Label", caption, size.y * 0.42f, ink);
  label.bold = true;
  return button;
}

namespace {
constexpr double kTickSeconds = 0.25;  // how often the countdown of a showing ad is redrawn
}

FullScreenPresenter::FullScreenPresenter(engine::Dispatcher& dispatcher, bool interactive, Finish finish)
    : dispatcher_(dispatcher), interactive_(interactive), finish_(std::move(finish)) {}

void FullScreenPresenter::SetScreen(AdScreen* screen) {
  // The old screen lets go of its callback first, so its close button no longer reaches this
  // presenter.
  if (screen_) screen_->onClose = nullptr;
  screen_ = screen;
  if (!screen_) return;
  screen_->onClose = [this] {
    if (!current_) return;
    // The small margin keeps rounding in the clock from making a close right at the end count as
    // early.
    const bool watched = dispatcher_.now() + 1e-6 >= current_->endsAt;
    // For a 5 second ad shown at 10, a close at 12 is ignored unless the ad is rewarded, which
    // then finishes as not watched; from 15 on either kind finishes as watched.
    if (!current_->rewarded && !watched) return;
    PostFinish(0.0, current_->id, watched);
  };
}

uint64_t FullScreenPresenter::Show(const std::string& kind, bool rewarded, double seconds, bool viewerCompletes) {
  // A fresh id per showing lets ticks and finishes still queued for an earlier one be told apart.
  const uint64_t id = next_++;
  current_ = Current{id, rewarded, dispatcher_.now() + seconds};
  if (screen_) {
    screen_->ShowFullScreen(kind, rewarded, seconds);
    screen_->SetSecondsLeft(seconds);
    dispatcher_.Post(kTickSeconds, [this, id] { Tick(id); });
  }
  // Headless, each ad ends after its time with the sim's viewer deciding whether it was watched.
  // In a window a rewarded video ends by itself as watched, while other kinds wait for the close
  // button or End.
  if (!interactive_ || rewarded) PostFinish(seconds, id, interactive_ || viewerCompletes);
  return id;
}

void FullScreenPresenter::Tick(uint64_t id) {
  // The chain of ticks stops here, without posting again, once the showing has been closed or
  // replaced or the screen taken away.
  if (!current_ || current_->id != id || !screen_) return;
  // Held at zero while an ad whose time is up waits to be closed.
  screen_->SetSecondsLeft(std::max(0.0, current_->endsAt - dispatcher_.now()));
  dispatcher_.Post(kTickSeconds, [this, id] { Tick(id); });
}

bool FullScreenPresenter::End(bool watched) {
  if (!current_) return false;
  // The showing stays current until finish leads to Close, so a second End before that posts a
  // second finish.
  PostFinish(0.0, current_->id, watched);
  return true;
}

bool FullScreenPresenter::Close(uint64_t id) {
  // A rewarded video left early still has its timed finish queued; when that arrives the id no
  // longer matches, and false tells the caller that this showing is already over.
  if (!current_ || current_->id != id) return false;
  current_.reset();
  if (screen_) screen_->HideFullScreen();
  return true;
}

void FullScreenPresenter::PostFinish(double delay, uint64_t id, bool watched) {
  dispatcher_.Post(delay, [this, id, watched] { finish_(id, watched); });
}

}  // namespace sdk::overlay
