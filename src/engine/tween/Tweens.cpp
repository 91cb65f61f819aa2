/*
 * Builds property tweens on the world's TweenSystem. Each function passes Start a begin closure,
 * which reads the start value at the first update and returns the closure that writes the property
 * for each eased progress k. The closures outlive the call, so they hold copies of the arguments
 * and a plain pointer to the component. TweenSystem checks that the game object still exists
 * before each update's step, and that check is what the pointer relies on.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
TweenSystem& System(const Transform& t) {
  return t.world().tweens();
}
using Apply = TweenSystem::Apply;
// mix and lerp give exactly `to` at k = 1, where from + (to - from) * k can miss it by a rounding step.
}  // namespace

Tween TweenScale(Transform& t, const glm::vec3& to, float duration) {
  Transform* target = &t;
  return System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    const glm::vec3 from = target->localScale();
    return [=](float k) { target->SetLocalScale(glm::mix(from, to, k)); };
  });
}

// The three angles are mixed separately as plain numbers, with no wrapping: from 350 to 10 degrees
// turns back through 340, not on through 20. TweenRotation takes the short way instead.
Tween TweenLocalEulerAngles(Transform& t, const glm::vec3& toDegrees, float duration) {
  Transform* target = &t;
  return System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    const glm::vec3 from = target->localEulerAngles();
    return [=](float k) { target->SetLocalEulerAngles(glm::mix(from, toDegrees, k)); };
  });
}

Tween TweenRotation(Transform& t, const glm::vec3& toWorldDegrees, float duration) {
  Transform* target = &t;
  const glm::quat to = Transform::EulerToQuat(toWorldDegrees);
  return System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // negated target lies nearer.
    const glm::quat from = target->rotation();
    // The shortest turn.
    const glm::quat end = glm::dot(from, to) < 0.f ? -to : to;
    return [=](float k) { target->SetRotation(glm::slerp(from, end, k)); };
  });
}

Tween TweenLocalHeight(Transform& t, float toY, float duration) {
  Transform* target = &t;
  return System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    const float from = target->localPosition().y;
    return [=](float k) {
      // Read again at each step so that x and z keep what other code or tweens gave them
      // meanwhile; only y belongs to this tween.
      glm::vec3 p = target->localPosition();
      p.y = std::lerp(from, toY, k);
      target->SetLocalPosition(p);
    };
  });
}

Tween TweenPosition(Transform& t, const glm::vec3& to, float duration) {
  Transform* target = &t;
  return System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    const glm::vec3 from = target->position();
    return [=](float k) { target->SetPosition(glm::mix(from, to, k)); };
  });
}

Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
                 std::string_view randomStream) {
  Transform* target = &t;
  // At least one swing, since directions.size() - 1 below would wrap around on an empty list.
  const int swings = std::max(vibrato, 1);
  // Each swing's direction: the strength turned in the x-y plane by its own angle.
  std::vector<glm::vec3> directions(static_cast<size_t>(swings), strength);
  // The angles are drawn here, at the call and not at the first update, so a delay doesn't change
  // the order of draws. Without turning, nothing is drawn and each swing keeps the plain strength.
  if (Random* random = t.world().random; random && randomness > 0.f && !randomStream.empty()) {
    const RandomStream stream = random->Stream(randomStream);
    for (glm::vec3& d : directions) {
      const float a = glm::radians(random->Range(stream, -randomness, randomness));
      d = {strength.x * std::cos(a) - strength.y * std::sin(a), strength.x * std::sin(a) + strength.y * std::cos(a),
           strength.z};
    }
  }
  Tween tween = System(t).Start(t.gameObject(), duration, [=]() -> Apply {
    const glm::vec3 base = target->localScale();
    return [=](float k) {
      if (k >= 1.f) {
        target->SetLocalScale(base);  // exactly the base scale at the end
        return;
      }
      // A sine of `swings` half waves, each in its own direction, damped when fading out.
      const size_t swing = std::min(static_cast<size_t>(k * static_cast<float>(swings)), directions.size() - 1);
      // With 10 swings, k = 0.25 falls in swing 2, where the sine of 2.5 pi is 1 and fading leaves
      // 0.75 of the strength. Odd swings come out negative, so the scale goes to either side of
      // the base.
      const float wave = std::sin(k * static_cast<float>(swings) * 3.14159265f) * (fadeOut ? 1.f - k : 1.f);
      target->SetLocalScale(base + directions[swing] * wave);
    };
  });
  // The default OutQuad would crowd the swings into the start; linear progress gives each the same
  // time.
  tween.SetEase(Ease::Linear);
  return tween;
}

// An ease that overshoots gives a k above 1, which carries the element past `to` before it settles
// there.
Tween TweenAnchoredPosition(RectTransform& rect, const glm::vec2& to, float duration, Ease ease) {
  RectTransform* target = &rect;
  Tween tween = rect.world().tweens().Start(rect.gameObject(), duration, [=]() -> Apply {
    const glm::vec2 from = target->anchoredPosition;
    return [=](float k) { target->anchoredPosition = glm::mix(from, to, k); };
  });
  tween.SetEase(ease);
  return tween;
}

Tween TweenOrthographicSize(Camera& camera, float to, float duration) {
  Camera* target = &camera;
  return camera.world().tweens().Start(camera.gameObject(), duration, [=]() -> Apply {
    const float from = target->orthographicSize;
    return [=](float k) { target->orthographicSize = std::lerp(from, to, k); };
  });
}

// The owner supplies only the world and the lifetime: once it is destroyed, `set` is no longer
// called by the update.
Tween TweenFloat(GameObject& owner, float from, float to, float duration, std::function<void(float)> set) {
  return owner.world().tweens().Start(owner, duration,
                                      [=]() -> Apply { return [=](float k) { set(std::lerp(from, to, k)); }; });
}

}  // namespace engine
