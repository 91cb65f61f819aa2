#include "game/characters/CharacterMotion.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/VectorMath.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kFloatDistance = 1.f;

// The rotation whose forward (+z) points from `from` at `goal`, world up kept up.
glm::quat Facing(const engine::Transform& t, const glm::vec3& from, const glm::vec3& goal) {
  const glm::vec3 to = goal - from;
  if (glm::dot(to, to) < 1e-12f) return t.rotation();  // standing on the goal: nothing to face
  const glm::vec3 forward = glm::normalize(to);
  // Straight up or down, world up cannot be the up direction: keep the current one.
  const glm::vec3 worldUp{0.f, 1.f, 0.f};
  const glm::vec3 up = std::abs(glm::dot(forward, worldUp)) > 0.9999f ? t.up() : worldUp;
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

void StepTowardAndFace(engine::Rigidbody& body, const glm::vec3& goal, float maxStep) {
  engine::Transform& t = body.transform();
  const glm::vec3 next = engine::MoveTowards(t.position(), goal, maxStep);
  t.SetPositionAndRotation(next, Facing(t, next, goal));
}

void PullToMagnet(engine::Rigidbody& body, const engine::GameObject& magnet, float maxStep, bool& isFloat,
                  engine::Animator* animator) {
  const glm::vec3 goal = magnet.transform().position();
  StepTowardAndFace(body, goal, maxStep);
  if (isFloat || engine::Distance(body.transform().position(), goal) >= kFloatDistance) return;
  isFloat = true;
  if (animator) animator->SetTrigger("Float");
}

}  // namespace game
