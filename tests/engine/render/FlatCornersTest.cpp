#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/FlatCorners.h"
#include "engine/render/Primitives.h"

namespace {

using engine::FlatCorners;
using engine::MeshData;

glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  return glm::normalize(glm::cross(b - a, c - a));
}

// How many vertices corners split wherever faces of different normals meet would take.
size_t SplitCorners(const MeshData& mesh) {
  std::set<std::pair<uint32_t, std::tuple<int, int, int>>> corners;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 n = FaceNormal(mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                                   mesh.positions[mesh.indices[t + 2]]);
    const std::tuple<int, int, int> key{std::lround(n.x * 127.f), std::lround(n.y * 127.f), std::lround(n.z * 127.f)};
    for (int k = 0; k < 3; ++k) corners.insert({mesh.indices[t + k], key});
  }
  return corners.size();
}

TEST(FlatCorners, EveryTriangleEndsOnACornerCarryingItsFaceNormalWithItsWindingKept) {
  for (const char* name :
       {"Box", "Cylinder", "OpenCylinder", "Sphere", "Capsule", "Cone", "Prism", "Disc", "Ring", "HexPrism"}) {
    SCOPED_TRACE(name);
    const MeshData mesh = *engine::MakePrimitive(name);
    const FlatCorners flat = FlatCorners::From(mesh.positions, mesh.indices);
    ASSERT_EQ(flat.indices.size(), mesh.indices.size());
    ASSERT_EQ(flat.source.size(), flat.normal.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      // The same three corners in the same cyclic order.
      uint32_t in[3], out[3];
      for (int k = 0; k < 3; ++k) in[k] = mesh.indices[t + k], out[k] = flat.source.at(flat.indices[t + k]);
      const bool rotated = (out[0] == in[0] && out[1] == in[1] && out[2] == in[2]) ||
                           (out[0] == in[1] && out[1] == in[2] && out[2] == in[0]) ||
                           (out[0] == in[2] && out[1] == in[0] && out[2] == in[1]);
      ASSERT_TRUE(rotated) << "triangle " << t / 3;
      const glm::vec3 n = FaceNormal(mesh.positions[in[0]], mesh.positions[in[1]], mesh.positions[in[2]]);
      EXPECT_GT(glm::dot(flat.normal[flat.indices[t + 2]], n), 0.999f) << "triangle " << t / 3;
    }
    for (const glm::vec3& n : flat.normal) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    // Never more than splitting, never fewer than one vertex per input vertex.
    EXPECT_LE(flat.source.size(), SplitCorners(mesh));
    EXPECT_GE(flat.source.size(), mesh.positions.size());
  }
}

TEST(FlatCorners, RoundShapesKeepAboutOneVertexPerFaceWhereSplittingTakesTwoOrMore) {
  // A ball's faces all differ in normal, so it cannot do with fewer vertices than faces.
  for (const char* name : {"Sphere", "Capsule"}) {
    SCOPED_TRACE(name);
    const MeshData mesh = *engine::MakePrimitive(name);
    const size_t faces = mesh.indices.size() / 3;
    const FlatCorners flat = FlatCorners::From(mesh.positions, mesh.indices);
    EXPECT_LE(flat.source.size(), faces + faces / 8);
    EXPECT_GE(SplitCorners(mesh), 2 * faces);
  }
  // A box's faces are pairs of triangles of one normal: its eight corners do, with no copy.
  const MeshData box = *engine::MakePrimitive("Box");
  EXPECT_EQ(FlatCorners::From(box.positions, box.indices).source.size(), 8u);
}

TEST(FlatCorners, CopiesACornerOnlyWhenATriangleHasNoFreeOne) {
  // A closed tetrahedron: its four faces end on its four corners. Then its first face once
  // more, turned the other way: all three corners end faces of other normals, so it ends on
  // a copy of its first corner.
  const std::vector<glm::vec3> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<uint32_t> indices{0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2, 0, 1, 2};
  const FlatCorners flat = FlatCorners::From(positions, indices);
  ASSERT_EQ(flat.source.size(), 5u);
  EXPECT_EQ(flat.source[4], 0u);
  EXPECT_EQ(flat.indices[14], 4u);
  EXPECT_EQ(flat.normal[4], glm::vec3(0, 0, 1));
}

}  // namespace
