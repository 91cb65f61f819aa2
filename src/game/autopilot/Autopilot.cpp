#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/automation/Trace.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"
#include "game/core/RandomStreams.h"
#include "game/hole/Collectables.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Half the horizontal extent of one collider.
float ColliderReach(const engine::Collider* c) {
  const glm::vec3 s = c->transform().lossyScale();
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(c))
    return 0.5f * std::hypot(box->size.x * s.x, box->size.z * s.z);
  if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) return sphere->radius * std::max(s.x, s.z);
  if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(c)) return capsule->radius * std::max(s.x, s.z);
  return 0.f;
}

// Half the widest horizontal extent of an object's colliders.
float FootprintRadius(const Collectables& item) {
  float radius = 0.f;
  // Its colliders as the cut-out switches them, once they are gathered (no walk over its children).
  if (!item.cols.empty()) {
    for (const auto& ref : item.cols)
      if (const engine::Collider* c = ref.get()) radius = std::max(radius, ColliderReach(c));
    return radius;
  }
  for (const engine::Collider* c : item.gameObject().GetComponentsInChildren<engine::Collider>())
    radius = std::max(radius, ColliderReach(c));
  return radius;
}

float HoleRadius(const OnChangePosition& hole) {
  return 0.5f * hole.transform().lossyScale().x;
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.f, v.z};
}

// "Screen/Button": a button of that name somewhere inside a screen of that name;
// "Screen/*": any button inside it.
bool Matches(const engine::GameObject& object, std::string_view wanted) {
  const size_t slash = wanted.find('/');
  if (slash == std::string_view::npos) return object.name == wanted;
  const std::string_view button = wanted.substr(slash + 1);
  if (button != "*" && object.name != button) return false;
  const std::string_view screen = wanted.substr(0, slash);
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().name == screen) return true;
  return false;
}

// What can be pressed where. A new button of a result screen, of the skins screen or of the
// HUD's power-up row is pressed by random choices without a new row.
enum class Press {
  Onward,     // the way on: pressed as soon as it shows, in every mode, first in table order
  Decline,    // the way on without a reward: what declining presses, first in table order
  Choice,     // random choices: one of all those showing at once, drawn at random
  NowAndThen  // random choices: during play, one of those showing, every few seconds
};

struct PressRow {
  const char* button;  // as Matches reads it
  Press press;
};

constexpr PressRow kPressTable[] = {
    {"PlayButton", Press::Onward},
    {"TapScreen", Press::Onward},
    {"winScreen/NoThanksButton", Press::Decline},
    {"loseScreen/NoThanksButton", Press::Decline},
    {"loseScreen_Special/NoThanksButton", Press::Decline},
    {"winScreen/*", Press::Choice},           // claim (a rewarded video), no thanks
    {"loseScreen/*", Press::Choice},          // the rewarded skip, try again, no thanks
    {"loseScreen_Special/*", Press::Choice},  // the same on the first loss of levels 4 and 6
    {"SkinsScreen/*", Press::Choice},         // the skins (coins or a video), more coins, done
    {"upgradeBtn/*", Press::NowAndThen},      // the power-ups (each a rewarded video)
    {"SkinsButton", Press::NowAndThen},       // opens the skins screen
};

bool Pressable(const engine::UiNode& node) {
  return node.button && node.button->interactable;
}

// Only a button that really is on top at its centre takes a press there.
bool OnTop(const std::vector<engine::UiNode>& nodes, const engine::UiNode& node) {
  return engine::RaycastUi(nodes, node.ScreenRect().center()).button == node.button;
}

// Every pressable button on top that a row of this kind names, each once, in drawing order.
std::vector<const engine::UiNode*> Showing(const std::vector<engine::UiNode>& nodes, Press press) {
  std::vector<const engine::UiNode*> found;
  for (const engine::UiNode& node : nodes) {
    if (!Pressable(node)) continue;
    const bool named = std::any_of(std::begin(kPressTable), std::end(kPressTable), [&](const PressRow& row) {
      return row.press == press && Matches(*node.object, row.button);
    });
    if (named && OnTop(nodes, node)) found.push_back(&node);
  }
  return found;
}

}  // namespace

Collectables* Autopilot::ChooseTarget(const glm::vec3& holePosition, float holeRadius) const {
  Collectables* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  Collectables* smallest = nullptr;
  float smallestRadius = std::numeric_limits<float>::max();
  for (Collectables* item : world_.Roster<Collectables>()) {
    if (item->isEffect || item->Point <= 0 || item->transform().position().y < -0.5f) continue;
    if (std::any_of(givenUp_.begin(), givenUp_.end(), [item](const auto& g) { return g.get() == item; })) continue;
    const float r = FootprintRadius(*item);
    if (r < smallestRadius) {
      smallestRadius = r;
      smallest = item;
    }
    if (r > holeRadius * 0.95f) continue;
    // Nearby first, worth more a little better; one beside a negative object only when nothing else is left.
    const float score = glm::length(Flat(item->transform().position() - holePosition)) - 0.2f * item->Point +
                        (Guarded(*item, holeRadius) ? 100.f : 0.f);
    if (score < bestScore) {
      bestScore = score;
      best = item;
    }
  }
  return best ? best : smallest;
}

Collectables* Autopilot::NearestNegative(const glm::vec3& holePosition) const {
  Collectables* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (Collectables* item : world_.Roster<Collectables>()) {
    if (item->isEffect || item->Point >= 0 || item->transform().position().y < -0.5f) continue;
    if (std::any_of(givenUp_.begin(), givenUp_.end(), [item](const auto& g) { return g.get() == item; })) continue;
    const float d = glm::length(Flat(item->transform().position() - holePosition));
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = item;
    }
  }
  return nearest;
}

bool Autopilot::Guarded(const Collectables& target, float holeRadius) const {
  const glm::vec3 at = Flat(target.transform().position());
  for (Collectables* item : world_.Roster<Collectables>()) {
    if (item->Point >= 0 || item->isEffect) continue;
    // The detour around a negative object keeps the hole's centre this far from it.
    const float clearance = holeRadius + FootprintRadius(*item) + 0.15f;
    if (glm::length(Flat(item->transform().position()) - at) < clearance) return true;
  }
  return false;
}

glm::vec3 Autopilot::AvoidNegatives(const glm::vec3& from, glm::vec3 goal, float holeRadius) const {
  for (Collectables* item : world_.Roster<Collectables>()) {
    if (item->Point >= 0 || item->isEffect) continue;
    const glm::vec3 p = Flat(item->transform().position());
    const float clearance = holeRadius + FootprintRadius(*item) + 0.15f;
    // A goal beside it moves out to where the opening still reaches past it, on the far side.
    const glm::vec3 away = Flat(goal) - p;
    if (glm::length(away) < clearance) {
      const glm::vec3 out = glm::length(away) > 1e-4f ? away : Flat(from) - p + glm::vec3(1e-3f, 0.f, 0.f);
      goal = p + glm::normalize(out) * (clearance + 0.05f);
    }
    const glm::vec3 path = Flat(goal - from);
    const float length = glm::length(path);
    if (length < 1e-4f) continue;
    const glm::vec3 dir = path / length;
    const float along = glm::clamp(glm::dot(p - Flat(from), dir), 0.f, length);
    const glm::vec3 closest = Flat(from) + dir * along;
    const float miss = glm::length(p - closest);
    if (miss >= clearance) continue;
    // Step sideways around it.
    glm::vec3 side = glm::vec3(-dir.z, 0.f, dir.x);
    if (glm::dot(side, closest - p) < 0.f) side = -side;
    goal = closest + side * (clearance + 0.1f);
  }
  return goal;
}

bool Autopilot::TapScreens(double clock) {
  const bool declining = choices_ == AutopilotChoices::Decline;
  const glm::vec2 screen(input_.screenWidth(), input_.screenHeight());
  const std::vector<engine::UiNode>& nodes = layout_.Get(world_, screen);
  for (const PressRow& row : kPressTable) {
    if (row.press != Press::Onward && !(declining && row.press == Press::Decline)) continue;
    for (const engine::UiNode& node : nodes) {
      if (!Pressable(node)) continue;
      if (!Matches(*node.object, row.button)) continue;
      const std::string path = node.object->Path();
      if (lastSeen_ != path) {
        lastSeen_ = path;
        calmSince_ = clock;
      }
      if (clock - calmSince_ < kReactionSeconds) return true;  // reading the screen
      if (!OnTop(nodes, node)) continue;
      Tap(node);
      return true;
    }
  }
  if (!declining && TapChoice(nodes, clock)) return true;
  lastSeen_.clear();
  return false;
}

bool Autopilot::TapChoice(const std::vector<engine::UiNode>& nodes, double clock) {
  const auto offered = Showing(nodes, Press::Choice);
  if (offered.empty()) return false;
  std::string seen;
  for (const engine::UiNode* node : offered) seen += node->object->Path() + "\n";
  if (lastSeen_ != seen) {
    lastSeen_ = seen;
    calmSince_ = clock;
  }
  if (clock - calmSince_ < kReactionSeconds) return true;  // reading the screen
  Tap(*offered[static_cast<size_t>(Draw(static_cast<int>(offered.size())))]);
  return true;
}

bool Autopilot::TapNowAndThen(double clock) {
  auto wait = [this] {
    engine::Random* random = world_.random;
    return random ? random->Range(random->Stream(kAutopilotStream), kNowAndThenSeconds[0], kNowAndThenSeconds[1])
                  : kNowAndThenSeconds[1];
  };
  if (nextNowAndThen_ < 0.0) nextNowAndThen_ = clock + wait();
  if (clock < nextNowAndThen_) return false;
  const auto& nodes = layout_.Get(world_, glm::vec2(input_.screenWidth(), input_.screenHeight()));
  const auto offered = Showing(nodes, Press::NowAndThen);
  if (offered.empty()) return false;
  nextNowAndThen_ = clock + wait();
  Tap(*offered[static_cast<size_t>(Draw(static_cast<int>(offered.size())))]);
  return true;
}

int Autopilot::Draw(int count) {
  engine::Random* random = world_.random;
  return random ? random->Range(random->Stream(kAutopilotStream), 0, count) : 0;
}

void Autopilot::NewAttempt(Player& player) {
  attempt_ = &player;
  target_ = nullptr;
  engine::Random* random = world_.random;
  careless_ = random && random->Value(random->Stream(kAutopilotStream)) < kCarelessShare;
  if (careless_)
    if (engine::Trace* trace = world_.services().trace) trace->Write("autopilot", {{"careless", true}});
}

void Autopilot::Tap(const engine::UiNode& node) {
  // Random choices say what they pressed, so a run's trace tells which way each screen went.
  if (choices_ == AutopilotChoices::Random)
    if (engine::Trace* trace = world_.services().trace) trace->Write("autopilot", {{"pressed", node.object->Path()}});
  if (pressed_) input_.Release();
  pressed_ = false;
  input_.Press(node.ScreenRect().center());
  tapping_ = true;
  lastSeen_.clear();
  nextNowAndThen_ = -1.0;  // the next HUD press comes a while after this one, or after this screen
}

void Autopilot::BeginFrame(double clock) {
  if (tapping_) {  // a tap is a press in one frame and a release in the next
    input_.Release();
    tapping_ = false;
    return;
  }
  if (TapScreens(clock)) return;
  UIManager* ui = UIManager::Registered();
  Player* player = world_.FirstOnRoster<Player>();
  engine::Camera* camera = engine::Camera::main();
  const bool canSteer = player && camera && !player->isWin && !player->isFail && (!ui || ui->DetectInput());
  if (!canSteer) {
    if (pressed_) input_.Release();
    pressed_ = false;
    return;
  }
  OnChangePosition* hole = player->holeScript.get();
  const glm::vec3 holePosition = player->transform().position();
  const float holeRadius = hole ? HoleRadius(*hole) : 0.5f;

  if (clock < kReactionSeconds) return;  // a person needs a moment before the first drag
  if (choices_ == AutopilotChoices::Random) {
    if (attempt_.get() != player) NewAttempt(*player);
    if (TapNowAndThen(clock)) return;
  }
  Collectables* target = target_.get();
  // Retarget when the current one is gone, counted, or chased for too long (then leave it be).
  if (target && !target->isEffect && clock - targetSince_ > kGiveUpSeconds) givenUp_.push_back(target);
  if (!target || target->isEffect || clock - targetSince_ > kGiveUpSeconds) {
    target = careless_ ? NearestNegative(holePosition) : nullptr;
    if (!target) target = ChooseTarget(holePosition, holeRadius);
    target_ = target;
    targetSince_ = clock;
  }
  if (!target) {
    if (pressed_) input_.Release();
    pressed_ = false;
    return;
  }
  // A small circling motion over the target tips it into the opening.
  const float wobble = 0.35f * holeRadius;
  glm::vec3 goal =
      target->transform().position() + glm::vec3(std::sin(clock * 7.0) * wobble, 0.f, std::cos(clock * 7.0) * wobble);
  if (!careless_) goal = AvoidNegatives(holePosition, goal, holeRadius);
  goal.y = holePosition.y;

  if (!pressed_) {
    // Press on the hole itself, so the drag carries no offset; never where a button is.
    const glm::vec3 screen = camera->WorldToScreenPoint(holePosition);
    const glm::vec2 at(screen.x, screen.y);
    if (engine::RaycastUi(layout_.Get(world_, glm::vec2(input_.screenWidth(), input_.screenHeight())), at)) return;
    input_.Press(at);
    pressed_ = true;
    return;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(goal);
  input_.Move({screen.x, screen.y});
}

}  // namespace game
