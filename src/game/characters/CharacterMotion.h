#pragma once
#include <glm/glm.hpp>

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// Movement shared by the two kinds of person.

// Places the body at the clamped step toward `goal` (exactly on it when within
// `maxStep`), then turns its object to face the goal, tilt included.
void StepTowardAndFace(engine::Rigidbody& body, const glm::vec3& goal, float maxStep);

// One frame of the magnet's pull at `maxStep`; the first time the person comes
// within 1 unit it sets `isFloat` and fires the animator's "Float" trigger.
void PullToMagnet(engine::Rigidbody& body, const engine::GameObject& magnet, float maxStep, bool& isFloat,
                  engine::Animator* animator);

}  // namespace game
