/*
 * Play, Stop and Update share `playing_`: while it is set, Update advances the time and poses the
 * object; when empty, Update does nothing.
 */
#include "engine/anim/Animation.h"

#include "engine/core/World.h"

namespace engine {

void Animation::Play() {
  playing_ = clip;
  elapsed_ = 0.f;
  if (playing_) playing_->Sample(transform(), 0.f);
}

void Animation::Stop() {
  playing_.reset();
}

void Animation::Update() {
  if (!playing_) return;
  elapsed_ += world().time().deltaTime;
  playing_->Sample(transform(), playing_->ClipTime(elapsed_));
  // Checked after sampling, so the pose at `length` is set before the clip is dropped.
  if (playing_->wrapMode == AnimationClip::WrapMode::Once && elapsed_ >= playing_->length) playing_.reset();
}

}  // namespace engine
