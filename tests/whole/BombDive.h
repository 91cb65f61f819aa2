#pragma once
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "GameHarness.h"
#include "game/hole/Collectables.h"
#include "game/hole/Player.h"

// After the events of `setup`, a tap on tap-to-play at `start`, then a drag
// from the hole over every bomb of the level, nearest first at 3 units a
// second, holding a second over each: worked out from what the camera shows in
// a probe run of the same game. On level 8 the first bomb closes the hole.
inline GameHarness::Json DiveOverTheBombs(GameHarness::Setup setup, double start) {
  using Json = GameHarness::Json;
  constexpr double kFrame = 1.0 / 60.0;
  auto at = [](glm::vec2 p) { return Json::array({p.x, p.y}); };
  const Json tap = {{"t", start}, {"tap", "TapScreen"}};
  setup.events.push_back(tap);
  GameHarness probe(setup);
  const double dragAt = start + 1.5;  // after the camera's zoom
  probe.RunUntil(dragAt - kFrame);
  const game::Player* player = probe.world().FindFirstActive<game::Player>();
  if (!player) throw std::runtime_error("no hole in the level");
  glm::vec3 from = player->transform().position();
  std::vector<glm::vec3> bombs;
  for (engine::GameObject* root : probe.world().RootObjects())
    for (game::Collectables* c : root->GetComponentsInChildren<game::Collectables>())
      if (c->Point < 0) bombs.push_back(c->transform().position());
  if (bombs.empty()) throw std::runtime_error("the level has no bomb");
  Json events = Json::array({tap, {{"t", dragAt}, {"press", at(probe.ScreenOf(from))}}});
  double t = dragAt;
  while (!bombs.empty()) {
    auto nearest = std::min_element(bombs.begin(), bombs.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return glm::length(a - from) < glm::length(b - from);
    });
    const glm::vec3 to{nearest->x, player->fixedY, nearest->z};
    const int n = std::max(1, static_cast<int>(glm::length(to - from) / 3.f * 60));
    for (int i = 1; i <= n; ++i)
      events.push_back(
          {{"t", t += kFrame}, {"move", at(probe.ScreenOf(from + (to - from) * (static_cast<float>(i) / n)))}});
    t += 1.0;
    from = to;
    bombs.erase(nearest);
  }
  events.push_back({{"t", t + kFrame}, {"release", true}});
  return events;
}
