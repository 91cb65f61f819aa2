#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"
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

// "Screen/Button": a button of that name somewhere inside a screen of that name.
bool Matches(const engine::GameObject& object, const std::string& wanted) {
  const size_t slash = wanted.find('/');
  if (slash == std::string::npos) return object.name == wanted;
  if (object.name != wanted.substr(slash + 1)) return false;
  const std::string screen = wanted.substr(0, slash);
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().name == screen) return true;
  return false;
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
  // In the order a player meets them; the result screens are declined.
  static constexpr const char* kTaps[] = {"PlayButton", "TapScreen", "winScreen/NoThanksButton",
                                          "loseScreen/NoThanksButton", "loseScreen_Special/NoThanksButton"};
  const glm::vec2 screen(input_.screenWidth(), input_.screenHeight());
  std::vector<engine::UiNode>& nodes = nodes_;
  engine::UiLayout::Collect(world_, screen, nodes);
  for (const char* name : kTaps) {
    const std::string wanted = name;
    for (const engine::UiNode& node : nodes) {
      if (!node.button || !node.button->interactable) continue;
      if (!Matches(*node.object, wanted)) continue;
      const std::string path = node.object->Path();
      if (lastSeen_ != path) {
        lastSeen_ = path;
        calmSince_ = clock;
      }
      if (clock - calmSince_ < kReactionSeconds) return true;  // reading the screen
      const glm::vec2 centre = node.ScreenRect().center();
      // Only a button that really is on top there.
      if (engine::RaycastUi(nodes, centre).button != node.button) continue;
      if (pressed_) input_.Release();
      pressed_ = false;
      input_.Press(centre);
      tapping_ = true;
      lastSeen_.clear();
      return true;
    }
  }
  lastSeen_.clear();
  return false;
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
  Collectables* target = target_.get();
  // Retarget when the current one is gone, counted, or chased for too long (then leave it be).
  if (target && !target->isEffect && clock - targetSince_ > kGiveUpSeconds) givenUp_.push_back(target);
  if (!target || target->isEffect || clock - targetSince_ > kGiveUpSeconds) {
    target = ChooseTarget(holePosition, holeRadius);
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
  goal = AvoidNegatives(holePosition, goal, holeRadius);
  goal.y = holePosition.y;

  if (!pressed_) {
    // Press on the hole itself, so the drag carries no offset; never where a button is.
    const glm::vec3 screen = camera->WorldToScreenPoint(holePosition);
    const glm::vec2 at(screen.x, screen.y);
    engine::UiLayout::Collect(world_, glm::vec2(input_.screenWidth(), input_.screenHeight()), nodes_);
    if (engine::RaycastUi(nodes_, at)) return;
    input_.Press(at);
    pressed_ = true;
    return;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(goal);
  input_.Move({screen.x, screen.y});
}

}  // namespace game
