#include "engine/core/Dispatcher.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Dispatcher::Post(double delaySeconds, Result result) {
  pending_.push_back({now_ + delaySeconds, framesStarted_ + 1, std::move(result)});
}

void Dispatcher::Deliver(double unscaledNow) {
  now_ = unscaledNow;
  ++framesStarted_;
  // Collect first: a result may post others, which must not run in this frame. The due ones
  // leave the pending list in place, the others keep their order; both buffers are reused.
  due_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (p.postedBefore <= framesStarted_ && unscaledNow + kTimeEpsilon >= p.due)
      due_.push_back(std::move(p));
    else if (kept++ != i)
      pending_[kept - 1] = std::move(p);
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
  for (auto& p : due_)
    if (p.result) p.result();
  due_.clear();  // the results' captures go now, as they did
}

}  // namespace engine
