/*
 * Checks that BuildFlatEdgeInfo fills a btTriangleInfoMap with the same edge angles and flags as
 * Bullet's btGenerateInternalEdgeInfo. A ground outline and an opening are triangulated in 2D and
 * lifted into an axis plane. The arrays then go to Bullet through a temporary mesh shape, and to
 * the flat builder together with their MeshTopology. The two maps are compared triangle by
 * triangle as text, and a folded mesh must be refused with the map left empty.
 */
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PolygonTriangulator.h"
#include "engine/physics/detail/FlatEdgeInfo.h"

namespace engine::physics {
namespace {

struct Mesh3 {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
};

// Points run counter-clockwise from the +x side and the first is not repeated at the end; 48
// points are 7.5 degrees apart.
std::vector<glm::vec2> Circle(glm::vec2 centre, float radius, int points) {
  std::vector<glm::vec2> path;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * float(i) / float(points);
    path.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return path;
}

// The game's ground (7 x 12) minus a 48-point opening, lifted by `place` into 3D.
template <typename Place>
Mesh3 CutGround(glm::vec2 opening, float radius, Place place) {
  const FlatMesh flat =
      TriangulatePaths({{{-3.5f, -6.f}, {3.5f, -6.f}, {3.5f, 6.f}, {-3.5f, 6.f}}, Circle(opening, radius, 48)});
  Mesh3 mesh;
  for (glm::vec2 v : flat.vertices) mesh.vertices.push_back(place(v));
  mesh.indices = flat.indices;
  return mesh;
}

// Bullet's own pass over every triangle whose box overlaps, the data the flat builder must match.
btTriangleInfoMap BulletEdgeInfo(Mesh3& mesh) {
  // The array keeps pointers into the mesh's vectors instead of copying them, so the mesh must
  // outlive the shape. The casts need btScalar to be float and an index to be as wide as int.
  btTriangleIndexVertexArray triangles(
      static_cast<int>(mesh.indices.size() / 3), reinterpret_cast<int*>(mesh.indices.data()), 3 * sizeof(int),
      static_cast<int>(mesh.vertices.size()), reinterpret_cast<btScalar*>(mesh.vertices.data()), sizeof(glm::vec3));
  btBvhTriangleMeshShape shape(&triangles, true);
  btTriangleInfoMap map;
  btGenerateInternalEdgeInfo(&shape, &map);
  // The generator attached the map to the shape; detaching it leaves the shape no pointer to a map
  // that is handed to the caller.
  shape.setTriangleInfoMap(nullptr);
  return map;
}

// Angles are written as their raw bits, so 0 and -0 differ here although they compare equal as
// floats. A triangle absent from both maps gives "none" twice and so matches.
std::string Describe(const btTriangleInfo* info) {
  if (!info) return "none";
  return std::to_string(std::bit_cast<uint32_t>(info->m_edgeV0V1Angle)) + " " +
         std::to_string(std::bit_cast<uint32_t>(info->m_edgeV1V2Angle)) + " " +
         std::to_string(std::bit_cast<uint32_t>(info->m_edgeV2V0Angle)) + " flags " + std::to_string(info->m_flags);
}

// Flat cut grounds in each axis plane, the opening in the middle, over an edge and over a corner,
// and one with a triangle wound the other way round.
TEST(FlatEdgeInfoTest, MatchesBulletsOwnPassBitForBit) {
  const auto inZ = [](glm::vec2 v) { return glm::vec3(v.x, v.y, 0.f); };
  // The minus on v.y keeps the winding: counter-clockwise triangles face +y here, as they face +z
  // with inZ and +x with inX.
  const auto inY = [](glm::vec2 v) { return glm::vec3(v.x, -0.5f, -v.y); };
  const auto inX = [](glm::vec2 v) { return glm::vec3(2.f, v.x, v.y); };
  std::vector<std::pair<std::string, Mesh3>> cases = {
      {"centre, z plane", CutGround({0.f, 0.f}, 1.f, inZ)},
      {"edge, z plane", CutGround({3.5f, 1.f}, 0.8f, inZ)},
      {"corner, z plane", CutGround({-3.4f, -5.9f}, 1.2f, inZ)},
      {"centre, y plane", CutGround({0.3f, -2.f}, 0.6f, inY)},
      {"edge, x plane", CutGround({0.f, 6.f}, 0.5f, inX)},
  };
  Mesh3 flipped = CutGround({1.f, 2.f}, 0.7f, inZ);
  // Swapping two corners turns the first triangle's normal against its neighbours' while the mesh
  // stays flat.
  std::swap(flipped.indices[1], flipped.indices[2]);
  cases.emplace_back("one triangle flipped", std::move(flipped));
  for (auto& [name, mesh] : cases) {
    SCOPED_TRACE(name);
    const btTriangleInfoMap expected = BulletEdgeInfo(mesh);
    btTriangleInfoMap built;
    ASSERT_TRUE(BuildFlatEdgeInfo(mesh.vertices, mesh.indices, MeshTopology(mesh.vertices, mesh.indices), built));
    // The sizes are compared too, because the loop below would not see an entry for a triangle the
    // mesh does not have.
    EXPECT_EQ(built.size(), expected.size());
    for (int t = 0; t < static_cast<int>(mesh.indices.size() / 3); ++t)
      EXPECT_EQ(Describe(built.find(t)), Describe(expected.find(t))) << "triangle " << t;
  }
}

TEST(FlatEdgeInfoTest, LeavesMeshesThatAreNotFlatToBullet) {
  // The last corner is 0.5 off the z = 0 plane of the other three, so the two triangles fold along
  // their shared edge 1-2.
  const std::vector<glm::vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5f}};
  const std::vector<uint32_t> indices = {0, 1, 2, 2, 1, 3};
  btTriangleInfoMap map;
  EXPECT_FALSE(BuildFlatEdgeInfo(vertices, indices, MeshTopology(vertices, indices), map));
  EXPECT_EQ(map.size(), 0);
}

}  // namespace
}  // namespace engine::physics
