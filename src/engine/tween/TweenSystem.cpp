#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = system_->Find(id_)) s->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto* s = system_->Find(id_)) s->delay = seconds;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
  if (auto* s = system_->Find(id_)) s->onComplete = std::move(done);
  return *this;
}

Tween TweenSystem::Start(GameObject& target, float duration, std::function<Apply()> begin) {
  auto state = std::make_unique<State>();
  state->id = nextId_++;
  state->target = &target;
  state->duration = std::max(duration, 0.f);
  state->begin = std::move(begin);
  const TweenId id = state->id;
  tweens_.push_back(std::move(state));
  return Tween(this, id);
}

TweenSystem::State* TweenSystem::Find(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

void TweenSystem::Update(float deltaTime) {
  const size_t count = tweens_.size();  // tweens started by a completion begin next frame
  for (size_t i = 0; i < count; ++i) {
    State& t = *tweens_[i];
    if (t.dead) continue;
    GameObject* target = t.target.get();
    if (!target || target->isDestroyed()) {
      t.dead = true;
      continue;
    }
    float step = deltaTime;
    if (t.delay > 0.f) {
      const float used = std::min(t.delay, step);
      t.delay -= used;
      step -= used;
      if (t.delay > 0.f) continue;
    }
    if (!t.apply) t.apply = t.begin();
    t.elapsed += step;
    const float progress = t.duration <= 0.f ? 1.f : std::min(t.elapsed / t.duration, 1.f);
    t.apply(EaseValue(t.ease, progress));
    if (progress >= 1.f && !t.dead) {
      t.dead = true;
      if (t.onComplete) {
        auto done = std::move(t.onComplete);
        done();  // may start or kill tweens; `t` stays valid (unique_ptr storage)
      }
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

void TweenSystem::Kill(const GameObject& target, bool complete) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    State& t = *tweens_[i];
    if (t.dead || t.target.get() != &target) continue;
    t.dead = true;
    if (complete) {
      if (!t.apply) t.apply = t.begin();
      t.apply(1.f);
      if (t.onComplete) {
        auto done = std::move(t.onComplete);
        done();
      }
    }
  }
}

void TweenSystem::Kill(TweenId id) {
  if (auto* s = Find(id)) s->dead = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
  for (const auto& t : tweens_)
    if (t->id == id && !t->dead) return true;
  return false;
}

int TweenSystem::CountFor(const GameObject& target) const {
  int n = 0;
  for (const auto& t : tweens_)
    if (!t->dead && t->target.get() == &target) ++n;
  return n;
}

}  // namespace engine
