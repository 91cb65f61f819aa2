/*
 * Checks TriangulatePaths, which takes a ground outline followed by a hole and returns triangles
 * covering the ground without the hole. Small helpers build the outlines, and Examine reduces a
 * mesh to its area, its winding and its triangle centroids. The area shows whether the right
 * amount is covered and the centroids whether it lies in the right place, so the cutting tests use
 * both. The rest covers shared vertices, unusable outlines, and repeated cuts into one output
 * mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PolygonTriangulator.h"

namespace engine::physics {
namespace {

using Path = std::vector<glm::vec2>;

// Counter-clockwise from min; the closing edge back to the first corner is implied.
Path Rect(glm::vec2 min, glm::vec2 max) {
  return {min, {max.x, min.y}, max, {min.x, max.y}};
}

Path Circle(glm::vec2 centre, float radius, int points) {
  Path path;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * float(i) / float(points);
    path.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return path;
}

Path Reversed(Path p) {
  std::reverse(p.begin(), p.end());
  return p;
}

// Shoelace sum, with j one point behind i and starting at the last, which closes the outline. The
// absolute value makes the orientation irrelevant: a 2 x 2 square sums to 8 or -8 and gives 4. An
// empty path gives 0 because the loop never runs.
float PolygonArea(const Path& p) {
  float twice = 0.f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::abs(twice) * 0.5f;
}

bool Inside(const Path& polygon, glm::vec2 q) {  // even-odd ray test
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec2 a = polygon[i], b = polygon[j];
    // An edge counts when its ends lie on different sides of q's height and it crosses to the
    // right of q. The first condition also rules out level edges, so the division is never by
    // zero.
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

struct MeshFacts {
  float area = 0.f;
  bool allCounterClockwise = true;
  std::vector<glm::vec2> centroids;
};

// The cross product is twice the signed area, positive for counter-clockwise, so a triangle
// without area also clears the flag. Areas are added as absolute values, so overlapping triangles
// show up as too much area. An empty mesh keeps the flag true, which is why the cutting test first
// asserts that there are indices. An index out of range throws from at().
MeshFacts Examine(const FlatMesh& mesh) {
  MeshFacts facts;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec2 a = mesh.vertices.at(mesh.indices[t]), b = mesh.vertices.at(mesh.indices[t + 1]),
                    c = mesh.vertices.at(mesh.indices[t + 2]);
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    facts.allCounterClockwise = facts.allCounterClockwise && cross > 0.f;
    facts.area += std::abs(cross) * 0.5f;
    facts.centroids.push_back((a + b + c) / 3.f);
  }
  return facts;
}

struct CutCase {
  const char* name;
  Path ground;
  Path hole;
  float expectedArea;
};

class CutOutTest : public ::testing::TestWithParam<CutCase> {};

// Covers exactly ground minus hole, whatever the orientation of either path.
TEST_P(CutOutTest, CoversGroundMinusHoleInAnyOrientation) {
  const CutCase& c = GetParam();
  for (bool flipGround : {false, true}) {
    for (bool flipHole : {false, true}) {
      SCOPED_TRACE(testing::Message() << "ground flipped " << flipGround << ", hole flipped " << flipHole);
      const Path ground = flipGround ? Reversed(c.ground) : c.ground;
      const Path hole = flipHole ? Reversed(c.hole) : c.hole;
      const FlatMesh mesh = TriangulatePaths({ground, hole});
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      ASSERT_FALSE(mesh.indices.empty());
      const MeshFacts facts = Examine(mesh);
      EXPECT_NEAR(facts.area, c.expectedArea, 1e-3f * c.expectedArea);
      EXPECT_TRUE(facts.allCounterClockwise);
      for (glm::vec2 centroid : facts.centroids) {
        EXPECT_TRUE(Inside(c.ground, centroid)) << centroid.x << "," << centroid.y;
        EXPECT_FALSE(Inside(c.hole, centroid)) << centroid.x << "," << centroid.y;
      }
    }
  }
}

const float kCircleArea = PolygonArea(Circle({0, 0}, 2.f, 48));
// The circle's centre lies on the ground's right edge, and its points at 90 and 270 degrees fall
// on that edge, so exactly half of the polygon is cut out.
const float kEdgeCircleArea = PolygonArea(Circle({5, 0}, 2.f, 48));

INSTANTIATE_TEST_SUITE_P(
    Holes, CutOutTest,
    ::testing::Values(CutCase{"CentredSquare", Rect({-5, -5}, {5, 5}), Rect({-1, -1}, {1, 1}), 100.f - 4.f},
                      // Half of the 2x2 hole lies past the right edge, so only the inner half is cut out.
                      CutCase{"SquareHalfOverEdge", Rect({-5, -5}, {5, 5}), Rect({4, -1}, {6, 1}), 100.f - 2.f},
                      CutCase{"Circle48", Rect({-5, -5}, {5, 5}), Circle({0, 0}, 2.f, 48), 100.f - kCircleArea},
                      CutCase{"CircleHalfOverEdge", Rect({-5, -5}, {5, 5}), Circle({5, 0}, 2.f, 48),
                              100.f - kEdgeCircleArea / 2.f}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(PolygonTriangulatorTest, SharesVerticesBetweenTriangles) {
  const FlatMesh mesh = TriangulatePaths({Rect({-5, -5}, {5, 5}), Circle({0, 0}, 2.f, 48)});
  // The four ground corners and the 48 circle points each appear once: none is repeated per
  // triangle and none is added inside.
  EXPECT_EQ(mesh.vertices.size(), 4u + 48u);
  for (uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
}

// The first path decides: a ground of two points gives nothing even when a valid rectangle follows
// it.
TEST(PolygonTriangulatorTest, DegenerateInputGivesEmptyMesh) {
  const std::vector<std::vector<Path>> cases = {
      {},
      {Path{}},
      {Path{{0, 0}, {1, 0}}},
      {Path{{0, 0}, {1, 0}}, Rect({-1, -1}, {1, 1})},
      {Path{{0, 0}, {1, 0}, {2, 0}}},  // no area
  };
  for (const auto& paths : cases) {
    const FlatMesh mesh = TriangulatePaths(paths);
    EXPECT_TRUE(mesh.indices.empty());
  }
}

// A hole of two points encloses nothing, so it is left out and the full 4 x 2 = 8 remains.
TEST(PolygonTriangulatorTest, TinyHolesAreSkippedAndGroundStaysWhole) {
  const FlatMesh mesh = TriangulatePaths({Rect({0, 0}, {4, 2}), Path{{1, 1}, {2, 1}}});
  EXPECT_NEAR(Examine(mesh).area, 8.f, 1e-4f);
}

TEST(PolygonTriangulatorTest, HoleCoveringTheGroundLeavesNothing) {
  const FlatMesh mesh = TriangulatePaths({Rect({0, 0}, {1, 1}), Rect({-1, -1}, {2, 2})});
  EXPECT_NEAR(Examine(mesh).area, 0.f, 1e-6f);
}

}  // namespace
}  // namespace engine::physics

namespace engine::physics {
namespace {

// The moving hole of a drag: every cut must cover ground minus the hole where it is now,
// never the triangles of an earlier place (the latest cuts are remembered by their paths),
// and the same place again must give exactly the same triangles.
TEST(TriangulateRepeatTest, EachCutFollowsItsOwnPathsAndRepeatsExactly) {
  const Path ground = Rect({-5, -5}, {5, 5});
  // The area is that of the 32-sided polygon, about 3.121. The true circle's 3.142 would miss by
  // 0.02, far over the tolerance of 0.001.
  const float expected = 100.f - PolygonArea(Circle({0, 0}, 1.f, 32));
  FlatMesh out;
  std::vector<FlatMesh> first;
  // x = 0 comes three times, the last after four other places, so its cut is asked for both soon
  // after and long after it was made.
  const float xs[] = {0.f, 1.f, 0.f, 2.f, -1.f, -2.f, 3.f, 0.f, 1.f};  // back and forth, past the few remembered
  for (float x : xs) {
    SCOPED_TRACE(x);
    const Path hole = Circle({x, 0.5f}, 1.f, 32);
    // The same output mesh is reused for each cut, so the call must replace its old contents
    // instead of adding to them.
    TriangulatePaths({ground, hole}, out);
    const MeshFacts facts = Examine(out);
    EXPECT_NEAR(facts.area, expected, 1e-3f);
    for (const glm::vec2& centroid : facts.centroids) EXPECT_FALSE(Inside(hole, centroid));
    // The overload that returns a mesh must give the same triangles as the one that fills an
    // existing mesh.
    EXPECT_EQ(out.indices, TriangulatePaths({ground, hole}).indices);
    if (x == 0.f) first.push_back(out);
  }
  for (const FlatMesh& again : first) {
    EXPECT_EQ(again.vertices, first.front().vertices);
    EXPECT_EQ(again.indices, first.front().indices);
  }
}

}  // namespace
}  // namespace engine::physics
