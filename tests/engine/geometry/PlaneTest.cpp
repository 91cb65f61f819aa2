/*
 * Checks where a ray meets a plane, using one horizontal plane and a table of rays. Raycast
 * returns a distance or nothing, and GetPoint turns that distance into the point compared.
 */
#include <gtest/gtest.h>

#include "engine/geometry/Ray.h"

namespace {

// The ground plane a drag works on: y = 2.
TEST(Plane, RaysHitOnlyAheadAndNeverWhenParallel) {
  const engine::Plane ground = engine::Plane::Through({0.f, 1.f, 0.f}, {5.f, 2.f, -3.f});
  // Points on the plane satisfy dot(normal, p) + distance = 0, so a height of 2 gives -2.
  EXPECT_FLOAT_EQ(ground.distance, -2.f);
  const struct {
    const char* name;
    glm::vec3 origin, direction;
    bool hit;
    glm::vec3 point;
  } cases[] = {
      {"straight down", {1, 7, 1}, {0, -1, 0}, true, {1, 2, 1}},
      {"slanted down", {0, 6, 0}, glm::normalize(glm::vec3(3, -4, 0)), true, {3, 2, 0}},
      {"up from below", {0, -1, 0}, {0, 1, 0}, true, {0, 2, 0}},
      {"pointing away", {0, 6, 0}, {0, 1, 0}, false, {}},
      {"parallel above", {0, 6, 0}, {1, 0, 0}, false, {}},
      {"parallel in the plane", {0, 2, 0}, {0, 0, 1}, false, {}},
      {"starting on it", {0, 2, 0}, {0, -1, 0}, false, {}},
      {"grazing", {0, 3, 0}, glm::normalize(glm::vec3(1, -1e-4f, 0)), true, {1e4f, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Ray ray{c.origin, c.direction};
    const auto distance = ground.Raycast(ray);
    ASSERT_EQ(distance.has_value(), c.hit);
    if (!c.hit) continue;
    EXPECT_GT(*distance, 0.f);
    const glm::vec3 p = ray.GetPoint(*distance);
    // The tolerance grows with the size of the point: the grazing ray lands 10000 away and is
    // allowed 0.1, as float error grows with it.
    EXPECT_NEAR(glm::length(p - c.point), 0.f, 1e-5f * std::max(1.f, glm::length(c.point)));
  }
}

}  // namespace
