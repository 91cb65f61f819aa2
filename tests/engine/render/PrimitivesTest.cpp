/*
 * Checks the built-in shapes, and the models put together from them, by their geometry rather than
 * against stored vertices. Closed looks at edges, SignedVolume at size and the way faces point,
 * and the bounds at extent; together they catch holes, flipped triangles and wrong scales. A
 * volume means something only for a closed mesh, so the open shapes have their face normals looked
 * at one by one instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Primitives.h"

namespace {

using engine::MeshData;

// `t` is the place of the triangle's first index, a multiple of 3, not the triangle's number. The
// cross product is left unnormalised, its length twice the triangle's area, since callers need
// only the direction.
glm::vec3 Normal(const MeshData& m, size_t t) {
  const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
  return glm::cross(b - a, c - a);
}

// Six times the signed volume: positive when every face points outward.
double SignedVolume(const MeshData& m) {
  double v = 0.0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                     c = m.positions[m.indices[t + 2]];
    // Six times the volume of the tetrahedron between the origin and this triangle, negative when
    // the face looks toward the origin. In a closed mesh the parts outside the shape cancel
    // wherever the origin lies, and dividing the sum by 6 leaves 1 for the unit box.
    v += glm::dot(a, glm::cross(b, c));
  }
  return v / 6.0;
}

// Watertight and consistently wound: every edge is used once in each direction.
bool Closed(const MeshData& m) {
  // Counts directed edges by vertex index: where two triangles meet on vertices 3 and 7, one has
  // to give (3, 7) and the other (7, 3). A flipped neighbour gives (3, 7) twice and a hole leaves
  // no reverse; so does a seam whose vertices are copies instead of shared.
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{m.indices[t + k], m.indices[t + (k + 1) % 3]}];
  for (const auto& [edge, count] : edges)
    if (count != 1 || edges.count({edge.second, edge.first}) != 1) return false;
  return true;
}

struct SolidCase {
  const char* name;
  glm::vec3 halfSize;
  double volume;  // of the ideal shape; the low-poly one is a little smaller
};

TEST(Primitives, SolidsAreClosedFaceOutwardAndFillTheirUnitBox) {
  const double pi = 3.14159265358979;
  // With radius 0.5, the capsule is a cylinder of height 1 (pi / 4) between two half balls (pi / 6
  // together), 2 high in all; the cone is a third of the cylinder.
  const SolidCase cases[] = {
      {"Box", {0.5f, 0.5f, 0.5f}, 1.0},         {"Cylinder", {0.5f, 0.5f, 0.5f}, pi / 4.0},
      {"Sphere", {0.5f, 0.5f, 0.5f}, pi / 6.0}, {"Capsule", {0.5f, 1.f, 0.5f}, pi / 4.0 + pi / 6.0},
      {"Cone", {0.5f, 0.5f, 0.5f}, pi / 12.0},  {"Prism", {0.5f, 0.5f, 0.5f}, 0.5},
      {"HexPrism", {0.5f, 0.5f, 0.5f}, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = engine::MakePrimitive(c.name);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
    EXPECT_TRUE(Closed(*mesh));
    glm::vec3 lo, hi;
    mesh->Bounds(lo, hi);
    // Round sides are polygons inside the circle, so they may fall a little short of the box.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(hi[axis], c.halfSize[axis] + 1e-4f);
      EXPECT_GE(hi[axis], 0.95f * c.halfSize[axis]);
      EXPECT_GE(lo[axis], -c.halfSize[axis] - 1e-4f);
      EXPECT_LE(lo[axis], -0.95f * c.halfSize[axis]);
    }
    const double volume = SignedVolume(*mesh);
    // An inside-out solid has a negative volume and fails here too. The small allowance in the
    // next check lets flat-sided shapes reach their ideal volume exactly.
    EXPECT_GT(volume, 0.8 * c.volume) << "faces point outward and the shape is nearly full";
    EXPECT_LE(volume, c.volume + 1e-6);
  }
}

TEST(Primitives, CoarseRoundShapesStayClosedOutwardAndInTheirBoxWithFewerFaces) {
  for (const char* name : {"Cylinder", "Sphere", "Capsule", "Cone"}) {
    SCOPED_TRACE(name);
    // The second argument is the detail: 0 gives the fewest sides and 1 the same mesh as leaving
    // it out.
    const auto full = engine::MakePrimitive(name), coarse = engine::MakePrimitive(name, 0.4f),
               fewest = engine::MakePrimitive(name, 0.f);
    ASSERT_TRUE(full && coarse && fewest);
    EXPECT_LT(coarse->indices.size(), full->indices.size());
    EXPECT_EQ(fewest->indices.size(), coarse->indices.size()) << "two fifths already reach the fewest sides";
    EXPECT_EQ(engine::MakePrimitive(name, 1.f)->positions, full->positions);
    EXPECT_TRUE(Closed(*coarse));
    EXPECT_GT(SignedVolume(*coarse), 0.4 * SignedVolume(*full));
    glm::vec3 lo, hi, fullLo, fullHi;
    coarse->Bounds(lo, hi);
    full->Bounds(fullLo, fullHi);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(hi[axis], fullHi[axis] + 1e-4f);
      EXPECT_GE(lo[axis], fullLo[axis] - 1e-4f);
    }
  }
  // Shapes with no round sides, and the pit and flat shapes seen up close, are the same at any detail.
  for (const char* name : {"Box", "Prism", "HexPrism", "OpenCylinder", "Disc", "Ring"})
    EXPECT_EQ(engine::MakePrimitive(name, 0.4f)->indices.size(), engine::MakePrimitive(name)->indices.size()) << name;
}

TEST(Primitives, HexPrismIsPointyTopAlongZLikeTheHexagonalGridCells) {
  const auto mesh = engine::MakePrimitive("HexPrism");
  ASSERT_TRUE(mesh);
  int tips = 0;
  for (const glm::vec3& p : mesh->positions) {
    // Only corners at the extremes of z count. A flat side there would put its corners off x = 0,
    // and vertices copied for each face would raise the count above the 4 expected below.
    if (std::abs(std::abs(p.z) - 0.5f) > 1e-6f) continue;
    ++tips;
    EXPECT_NEAR(p.x, 0.f, 1e-6f) << "a corner, not a flat side, points along z";
  }
  EXPECT_EQ(tips, 4);  // top and bottom of the two tips
}

TEST(Primitives, OpenShapesFaceWhereTheyAreSeenFrom) {
  for (const char* flat : {"Disc", "Ring"}) {
    SCOPED_TRACE(flat);
    const auto mesh = engine::MakePrimitive(flat);
    ASSERT_TRUE(mesh);
    for (size_t t = 0; t < mesh->indices.size(); t += 3) EXPECT_GT(Normal(*mesh, t).y, 0.f) << "seen from above";
  }
  // A pit: its walls face the axis and its floor faces up, so it is seen from inside through an opening.
  const auto pit = engine::MakePrimitive("OpenCylinder");
  ASSERT_TRUE(pit);
  for (size_t t = 0; t < pit->indices.size(); t += 3) {
    const glm::vec3 n = Normal(*pit, t);
    // Seen from the axis at x = z = 0, the centre gives a wall triangle's outward direction, so a
    // negative dot product in the xz plane means that the wall faces inward.
    const glm::vec3 centre =
        (pit->positions[pit->indices[t]] + pit->positions[pit->indices[t + 1]] + pit->positions[pit->indices[t + 2]]) /
        3.f;
    if (std::abs(n.y) > 1e-6f)
      EXPECT_GT(n.y, 0.f);
    else
      EXPECT_LT(glm::dot(glm::vec2(n.x, n.z), glm::vec2(centre.x, centre.z)), 0.f);
  }
  EXPECT_FALSE(engine::MakePrimitive("Teapot"));
}

TEST(Models, CoarseModelsHaveFewerFacesOnlyInTheirSmallRoundParts) {
  const auto j = nlohmann::json::parse(R"({"parts": [
      {"mesh": "Sphere", "scale": [0.5, 0.5, 0.5]},
      {"mesh": "Box", "position": [0, 0.2, 0], "scale": [0.02, 0.02, 0.02]},
      {"mesh": "Sphere", "position": [0.1, 0, 0], "scale": [0.03, 0.014, 0.014], "color": [1, 1, 1]}]})");
  const MeshData full = engine::MeshLibrary::ModelFromJson("Models/Test", j),
                 coarse = engine::MeshLibrary::ModelFromJson("Models/Test", j, /*coarse=*/true);
  // A box is 6 sides of 2 triangles with 3 indices each: 36.
  const size_t sphere = engine::MakePrimitive("Sphere")->indices.size(), box = 36;
  ASSERT_EQ(full.indices.size(), 2 * sphere + box);
  // The big ball and the box as they were, the small ball with its fewest faces.
  EXPECT_EQ(coarse.indices.size(), sphere + box + engine::MakePrimitive("Sphere", 0.f)->indices.size());
  EXPECT_GT(SignedVolume(coarse), 0.0);
  EXPECT_THROW(engine::MeshLibrary::ModelFromJson("Models/Test",
                                                  nlohmann::json::parse(R"({"parts": [{"mesh": "Teapot"}]})"), true),
               engine::ContentError);
}

TEST(Models, PartsArePlacedColouredAndStillFaceOutward) {
  const auto j = nlohmann::json::parse(R"({"parts": [
      {"mesh": "Box", "position": [1, 0, 0], "scale": [2, 1, 1]},
      {"mesh": "Box", "position": [0, 2, 0], "scale": [-1, 1, 1], "color": [0.2, 0.3, 0.4]}]})");
  const MeshData m = engine::MeshLibrary::ModelFromJson("Models/Test", j);
  ASSERT_EQ(m.positions.size(), 16u);
  ASSERT_EQ(m.colors.size(), 16u);
  // Vertices come in part order, 8 for each box. The first box is 2 wide around x = 1, so it spans
  // 0 to 2.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(m.colors[i], glm::vec4(1.f)) << "no colour: the material's";
    EXPECT_GE(m.positions[i].x, 0.f - 1e-6f);
    EXPECT_LE(m.positions[i].x, 2.f + 1e-6f);
  }
  for (int i = 8; i < 16; ++i) {
    // The fourth component tells the two kinds apart: 1 where the part gives no colour, 0 where it
    // does.
    EXPECT_EQ(m.colors[i], glm::vec4(0.2f, 0.3f, 0.4f, 0.f)) << "a fixed colour ignores the material";
    EXPECT_NEAR(std::abs(m.positions[i].y - 2.f), 0.5f, 1e-6f);
  }
  // The mirrored part would come out inside out if its winding were not turned.
  EXPECT_NEAR(SignedVolume(m), 3.0, 1e-5);
}

TEST(Models, ProblemsNameTheFileAndThePart) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"pieces": []})", "content/Models/Test.json: expected an object with a \"parts\" array"},
      {R"({"parts": [{"mesh": "Box"}], "extra": 1})", "content/Models/Test.json: extra: unknown key"},
      {R"({"parts": [{"mesh": "Box"}, {"mesh": "Teapot"}]})",
       "content/Models/Test.json: part 1: mesh: no primitive named Teapot"},
      {R"({"parts": [{"scale": [1, 1, 1]}]})",
       "content/Models/Test.json: part 0: expected an object with a \"mesh\" text"},
      {R"({"parts": [{"mesh": "Box", "size": 2}]})", "content/Models/Test.json: part 0: size: unknown key"},
      {R"({"parts": [{"mesh": "Box", "scale": [1, 1]}]})",
       "content/Models/Test.json: part 0: scale: expected an array of 3 numbers"},
      {R"({"parts": [{"mesh": "Box", "color": "red"}]})",
       "content/Models/Test.json: part 0: color (or \"material\"): expected an array of 3 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Caught by hand instead of with EXPECT_THROW because the lines carried by the error are
    // compared. Parts are numbered from 0, so "part 1" is the second.
    try {
      engine::MeshLibrary::ModelFromJson("Models/Test", nlohmann::json::parse(c.json));
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      ASSERT_EQ(e.lines.size(), 1u);
      EXPECT_EQ(e.lines[0], c.message);
    }
  }
}

}  // namespace
