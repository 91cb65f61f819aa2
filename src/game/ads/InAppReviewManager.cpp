/*
 * Runs the store's review flow as a coroutine. Review starts it; RequestReview asks for the review
 * information, checks once per frame for the answer, then launches the prompt and waits the same
 * way until the launch callback has run.
 */
#include "game/ads/InAppReviewManager.h"

#include "engine/core/World.h"

namespace game {

void InAppReviewManager::Start() {
  instance = this;
}

void InAppReviewManager::Review() {
  StartCoroutine(RequestReview());
}

engine::Routine InAppReviewManager::RequestReview() {
  sdk::ReviewSdk* store = world().services().review;
  if (!store) co_return;
  _reviewManager = store->CreateManager();
  // Each step's answer lands in state this routine owns, so a later request cannot cross it.
  auto request = std::make_shared<std::optional<std::optional<sdk::ReviewSdk::ReviewInfo>>>();
  _reviewManager->RequestReviewFlow(
      [request](std::optional<sdk::ReviewSdk::ReviewInfo> info, sdk::ReviewSdk::ErrorCode code) {
        *request = code == sdk::ReviewSdk::ErrorCode::NoError ? info : std::nullopt;
      });
  while (!request->has_value()) co_await engine::WaitForFrame{};
  // The outer optional tells whether an answer came, the inner one whether it holds information;
  // an error gives an empty inner one and ends the request here.
  if (!request->value()) co_return;
  _playReviewInfo = request->value();
  auto launched = std::make_shared<bool>(false);
  _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launched] { *launched = true; });
  while (!*launched) co_await engine::WaitForFrame{};
  _playReviewInfo.reset();
}

}  // namespace game
