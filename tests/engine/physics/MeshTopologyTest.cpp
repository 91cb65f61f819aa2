#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/MeshTopology.h"
#include "engine/physics/PolygonTriangulator.h"

namespace engine::physics {
namespace {

// A 10 x 10 ground in the z = 0 plane with a square opening of half size 0.5 at each centre.
MeshTopology Ground(const std::vector<glm::vec2>& openings) {
  std::vector<std::vector<glm::vec2>> paths = {{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}};
  for (glm::vec2 c : openings)
    paths.push_back(
        {{c.x - 0.5f, c.y - 0.5f}, {c.x + 0.5f, c.y - 0.5f}, {c.x + 0.5f, c.y + 0.5f}, {c.x - 0.5f, c.y + 0.5f}});
  const FlatMesh flat = TriangulatePaths(paths);
  std::vector<glm::vec3> vertices;
  for (glm::vec2 v : flat.vertices) vertices.push_back({v.x, v.y, 0.f});
  return MeshTopology(vertices, flat.indices);
}

TEST(MeshTopologyTest, AGroundWithAnOpeningHasBothOutlinesAndEveryInnerEdgeTwoSided) {
  const MeshTopology ground = Ground({{1, 2.2f}});
  EXPECT_EQ(ground.outline().size(), 8u) << "the ground's four sides and the opening's four";
  size_t sides = 0;
  for (uint32_t t = 0; t < 8; ++t) sides += ground.Neighbours(t).size();
  EXPECT_EQ(sides, 3u * 8u - 8u) << "every edge not on an outline is shared by two triangles";
}

// Where the covered area changed between two versions of the ground: one box per connected run of
// outline edges found in only one of them (runs join only at shared corners).
TEST(MeshTopologyTest, ChangedRegionsAreTheOpeningsThatMovedAppearedOrWent) {
  const struct {
    const char* what;
    std::vector<glm::vec2> before, after;
    std::vector<Aabb> boxes;
  } cases[] = {
      {"nothing moved", {{1, 2.2f}}, {{1, 2.2f}}, {}},
      {"moved far",
       {{-3, -2.6f}},
       {{3, 1.7f}},
       {{{-3.5f, -3.1f, 0}, {-2.5f, -2.1f, 0}}, {{2.5f, 1.2f, 0}, {3.5f, 2.2f, 0}}}},
      {"moved a little: the rims cross between corners",
       {{0.1f, 0.3f}},
       {{0.35f, 0.3f}},
       {{{-0.4f, -0.2f, 0}, {0.6f, 0.8f, 0}}, {{-0.15f, -0.2f, 0}, {0.85f, 0.8f, 0}}}},
      {"a second opening appeared", {{-3, -2.6f}}, {{-3, -2.6f}, {2, -0.8f}}, {{{1.5f, -1.3f, 0}, {2.5f, -0.3f, 0}}}},
      {"the opening went", {{2, -0.8f}}, {}, {{{1.5f, -1.3f, 0}, {2.5f, -0.3f, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Aabb> boxes = ChangedOutlineRegions(Ground(c.before), Ground(c.after));
    std::sort(boxes.begin(), boxes.end(), [](const Aabb& a, const Aabb& b) { return a.min.x < b.min.x; });
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(boxes[i].min[k], c.boxes[i].min[k], 1e-6f) << "box " << i;
        EXPECT_NEAR(boxes[i].max[k], c.boxes[i].max[k], 1e-6f) << "box " << i;
      }
    }
  }
}

}  // namespace
}  // namespace engine::physics
