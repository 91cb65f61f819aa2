#include "engine/core/Dispatcher.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Dispatcher::Post(double delaySeconds, std::function<void()> result) {
  pending_.push_back({now_ + delaySeconds, framesStarted_ + 1, std::move(result)});
}

void Dispatcher::Deliver(double unscaledNow) {
  now_ = unscaledNow;
  ++framesStarted_;
  // Collect first: a result may post others, which must not run in this frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : pending_) {
    if (p.postedBefore <= framesStarted_ && unscaledNow + kTimeEpsilon >= p.due)
      due.push_back(std::move(p));
    else
      later.push_back(std::move(p));
  }
  pending_ = std::move(later);
  for (auto& p : due)
    if (p.result) p.result();
}

}  // namespace engine
