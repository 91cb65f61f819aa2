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
Tween& Tween::OnComplete(InlineFunction<void()> done) {
  if (auto* s = system_->Find(id_)) s->onComplete = std::move(done);
  return *this;
}

namespace {
// Room for the tweens a screen runs at once (the HUD's, a dialogue's, the swallow words'),
// made at start so that the first of them allocate nothing either.
constexpr size_t kPreparedTweens = 32;
}  // namespace

TweenSystem::TweenSystem() {
  tweens_.reserve(kPreparedTweens);
  spare_.reserve(kPreparedTweens);
  for (size_t i = 0; i < kPreparedTweens; ++i) spare_.push_back(std::make_unique<State>());
}

Tween TweenSystem::Start(GameObject& target, float duration, Begin begin) {
  std::unique_ptr<State> state;
  if (spare_.empty()) {
    state = std::make_unique<State>();
  } else {
    state = std::move(spare_.back());
    spare_.pop_back();
    *state = State();
  }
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
  // The ended ones' states are kept for the tweens that follow (a hidden panel's pop-out every
  // few seconds, a word's bounce at every swallow), so a tween's start allocates nothing.
  size_t kept = 0;
  for (auto& t : tweens_) {
    if (!t->dead) {
      if (&tweens_[kept] != &t) tweens_[kept] = std::move(t);
      ++kept;
      continue;
    }
    t->begin.reset();
    t->apply.reset();
    t->onComplete.reset();
    spare_.push_back(std::move(t));
  }
  tweens_.resize(kept);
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
