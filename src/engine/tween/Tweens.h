#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/tween/TweenSystem.h"

namespace engine {

class Transform;
class Camera;
class RectTransform;

// Property tweens. Each takes the current value at its first update and moves it to the target.
Tween TweenScale(Transform& t, const glm::vec3& to, float duration);
Tween TweenLocalEulerAngles(Transform& t, const glm::vec3& toDegrees, float duration);
Tween TweenRotation(Transform& t, const glm::vec3& toWorldDegrees, float duration);
Tween TweenLocalHeight(Transform& t, float toY, float duration);
Tween TweenPosition(Transform& t, const glm::vec3& to, float duration);
// Shakes the scale around its current value in `vibrato` swings, then restores it.
// With fadeOut the swings shrink to nothing. Randomness (degrees) turns each
// swing's direction in the x-y plane by up to that much, drawn from the world's
// random stream of the name given (none: no turning).
Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 0.f,
                 bool fadeOut = true, std::string_view randomStream = {});
// An interface element's anchored position, eased by `ease` (never rounded to whole units on the way).
Tween TweenAnchoredPosition(RectTransform& rect, const glm::vec2& to, float duration, Ease ease);
Tween TweenOrthographicSize(Camera& camera, float to, float duration);
// A float property of any object, through a getter-free setter (start value given).
Tween TweenFloat(GameObject& owner, float from, float to, float duration, std::function<void(float)> set);

}  // namespace engine
