/*
 * Checks how Grid turns world points into cells and cells into centres, for hexagon and rectangle
 * layouts. A lookup passes through the object's transform, then the swizzle that picks the cell
 * plane, then the layout's own arithmetic, and the centre functions go the opposite way. The
 * fixture's helpers build a grid in a bare World; the hexagon lookups use a moved, turned and
 * scaled one, while the exact tables mostly use one at the origin, where world and local agree.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/layout/Grid.h"

namespace {

using engine::Grid;

std::string Str(glm::ivec3 c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

class GridTest : public ::testing::Test {
 protected:
  Grid& Make(glm::vec3 size, glm::vec3 gap, Grid::CellLayout layout, Grid::CellSwizzle swizzle) {
    Grid& grid = world.CreateObject("Grid").AddComponent<Grid>();
    grid.cellSize = size;
    grid.cellGap = gap;
    grid.cellLayout = layout;
    grid.cellSwizzle = swizzle;
    return grid;
  }
  // A ground grid placed off the origin, turned and scaled, so every lookup must go through the transform.
  Grid& HexGround(glm::vec3 size, glm::vec3 gap = glm::vec3(0.f)) {
    Grid& grid = Make(size, gap, Grid::CellLayout::Hexagon, Grid::CellSwizzle::XZY);
    grid.transform().SetPosition({3.f, 0.5f, -2.f});
    grid.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    grid.transform().SetLocalScale(glm::vec3(1.5f));
    return grid;
  }
  // A point given in cell-plane units (x across the row, y along the rows) from a cell's centre, in world space.
  static glm::vec3 Around(const Grid& grid, glm::ivec3 cell, glm::vec2 planeOffset) {
    // Putting the plane's y into local z matches the XZY swizzle, so this helper suits grids from
    // HexGround and not XYZ ones. The offset is added before the transform, so it is turned and
    // scaled with the grid.
    const glm::vec3 local = grid.GetCellCenterLocal(cell) + glm::vec3(planeOffset.x, 0.f, planeOffset.y);
    return grid.transform().TransformPoint(local);
  }

  engine::World world;
};

// Hexagons of several proportions: regular, the squashed 1 × 1, and one widened by a gap.
struct HexCase {
  const char* name;
  glm::vec3 size, gap;
};
// Size plus gap in the last row is 0.866 by 1, the spacing of the regular one, so a lookup that
// left the gap out would fail there.
const HexCase kHexCases[] = {
    {"regular", {0.866f, 1.f, 0.f}, glm::vec3(0.f)},
    {"square", {1.f, 1.f, 0.f}, glm::vec3(0.f)},
    {"gapped", {0.8f, 0.9f, 0.f}, {0.066f, 0.1f, 0.f}},
};

// Negative rows matter because odd rows are shifted, and in C++ -3 % 2 is -1, not 1; a careless
// parity test would break only below zero.
TEST_F(GridTest, EveryHexCentreMapsBackToItsCell) {
  for (const HexCase& c : kHexCases) {
    SCOPED_TRACE(c.name);
    const Grid& grid = HexGround(c.size, c.gap);
    for (int x = -5; x <= 5; ++x)
      for (int y = -5; y <= 5; ++y) {
        const glm::ivec3 cell{x, y, 0};
        EXPECT_EQ(grid.WorldToCell(grid.GetCellCenterWorld(cell)), cell) << Str(cell);
      }
  }
}

// Rows lie 0.75 of a cell height apart and odd rows shift half a cell to the right. Cell (-2, -3)
// is therefore at x = -2 + 0.5 = -1.5 and y = -3 * 0.75 = -2.25. Cell (0, 0) is centred on the
// origin, unlike a rectangle cell, which has its corner there.
TEST_F(GridTest, HexCentresFormOffsetRowsOfPointyTopCells) {
  const Grid& grid = Make({1.f, 1.f, 0.f}, glm::vec3(0.f), Grid::CellLayout::Hexagon, Grid::CellSwizzle::XYZ);
  const struct {
    glm::ivec3 cell;
    glm::vec3 centre;
  } cases[] = {
      {{0, 0, 0}, {0.f, 0.f, 0.f}},      {{1, 0, 0}, {1.f, 0.f, 0.f}},    {{0, 1, 0}, {0.5f, 0.75f, 0.f}},
      {{0, -1, 0}, {0.5f, -0.75f, 0.f}}, {{-1, 2, 0}, {-1.f, 1.5f, 0.f}}, {{-2, -3, 0}, {-1.5f, -2.25f, 0.f}},
  };
  for (const auto& c : cases) {
    const glm::vec3 centre = grid.GetCellCenterWorld(c.cell);
    EXPECT_NEAR(glm::length(centre - c.centre), 0.f, 1e-6f) << Str(c.cell);
  }
}

// Just inside each of the six edges (at several places along it) and corners a point is in
// the cell; just past an edge it is in the neighbour, whose centre is this one mirrored in that edge.
TEST_F(GridTest, PointsNearHexEdgesAndCornersLandInTheHexagonAroundThem) {
  for (const HexCase& c : kHexCases) {
    SCOPED_TRACE(c.name);
    const Grid& grid = HexGround(c.size, c.gap);
    const float w = c.size.x + c.gap.x, h = c.size.y + c.gap.y;
    // Clockwise from the top, so neighbouring entries, wrapping from the last to the first, span
    // one edge.
    const glm::vec2 corners[6] = {{0, h / 2},  {w / 2, h / 4},   {w / 2, -h / 4},
                                  {0, -h / 2}, {-w / 2, -h / 4}, {-w / 2, h / 4}};
    for (const glm::ivec3 cell :
         {glm::ivec3(0, 0, 0), glm::ivec3(2, 1, 0), glm::ivec3(-3, -1, 0), glm::ivec3(1, -4, 0)}) {
      SCOPED_TRACE(Str(cell));
      for (int i = 0; i < 6; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 6];
        // For the first edge this is (w / 2, 3h / 4), the half-cell shift of the next row; for the
        // second it is (w, 0), the next cell in the same row.
        const glm::vec3 neighbour = Around(grid, cell, a + b);  // twice the edge's middle
        for (const float along : {0.2f, 0.5f, 0.8f}) {
          const glm::vec2 onEdge = a + (b - a) * along;
          SCOPED_TRACE(testing::Message() << "edge " << i << " at " << along);
          EXPECT_EQ(grid.WorldToCell(Around(grid, cell, onEdge * 0.98f)), cell);
          const glm::vec3 across = grid.GetCellCenterWorld(grid.WorldToCell(Around(grid, cell, onEdge * 1.02f)));
          // Centres are compared rather than cell indices, because the neighbour's index depends
          // on whether the row is odd.
          EXPECT_NEAR(glm::length(across - neighbour), 0.f, 1e-4f);
        }
        // Corners are tested from inside only: three cells meet there, so a point just past one
        // has no single expected owner.
        EXPECT_EQ(grid.WorldToCell(Around(grid, cell, a * 0.97f)), cell) << "corner " << i;
      }
    }
  }
}

// Cells repeat every size plus gap, here 1.5 by 2, and a point in the gap belongs to the cell
// before it: 1.4 / 1.5 floors to 0. For (-1.6, -4.5) the quotients -1.07 and -2.25 floor to -2 and
// -3, where truncation would give -1 and -2. The centre of (1, 1) is 1.5 + 0.5 = 2 and 2 + 1 = 3,
// so half the size is added without the gap.
TEST_F(GridTest, RectangleCellsFloorThePointAndCentreInTheCellNotTheGap) {
  const Grid& grid = Make({1.f, 2.f, 0.f}, {0.5f, 0.f, 0.f}, Grid::CellLayout::Rectangle, Grid::CellSwizzle::XYZ);
  const struct {
    glm::vec3 point;
    glm::ivec3 cell;
  } cases[] = {
      {{0.2f, 0.2f, 0.f}, {0, 0, 0}},     {{1.4f, 1.9f, 0.f}, {0, 0, 0}},     {{1.6f, 2.1f, 0.f}, {1, 1, 0}},
      {{-0.1f, -0.1f, 0.f}, {-1, -1, 0}}, {{-1.6f, -4.5f, 0.f}, {-2, -3, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(grid.WorldToCell(c.point), c.cell) << c.point.x << ", " << c.point.y;
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({1, 1, 0}) - glm::vec3(2.f, 3.f, 0.f)), 0.f, 1e-6f);
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({-1, 0, 0}) - glm::vec3(-1.f, 1.f, 0.f)), 0.f, 1e-6f);
}

TEST_F(GridTest, GroundGridLaysCellsOnXZAndLayersUpY) {
  Grid& grid = Make({1.f, 1.f, 0.f}, glm::vec3(0.f), Grid::CellLayout::Rectangle, Grid::CellSwizzle::XZY);
  EXPECT_EQ(grid.WorldToCell({2.5f, 0.f, -0.5f}), glm::ivec3(2, -1, 0));
  EXPECT_EQ(grid.WorldToCell({2.5f, 7.f, -0.5f}), glm::ivec3(2, -1, 0)) << "no height: one layer";
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({2, -1, 0}) - glm::vec3(2.5f, 0.f, -0.5f)), 0.f, 1e-6f);
  // With a layer height, layers are centred on their level instead of starting at it: 2.2 is in
  // layer 2, whose centre is y = 2, and -0.2 still rounds to layer 0, where flooring would give
  // -1.
  grid.cellSize.z = 1.f;
  EXPECT_EQ(grid.WorldToCell({2.5f, 2.2f, -0.5f}), glm::ivec3(2, -1, 2));
  EXPECT_EQ(grid.WorldToCell({2.5f, -0.2f, -0.5f}), glm::ivec3(2, -1, 0)) << "a point a hair below the ground";
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({2, -1, 2}) - glm::vec3(2.5f, 2.f, -0.5f)), 0.f, 1e-6f);
}

TEST_F(GridTest, TheGridObjectsPlacementMovesAndTurnsTheCells) {
  Grid& grid = Make({1.f, 1.f, 0.f}, glm::vec3(0.f), Grid::CellLayout::Rectangle, Grid::CellSwizzle::XZY);
  grid.transform().SetPosition({10.f, 0.f, 5.f});
  grid.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});  // the grid's x runs along world -z
  // The local centre (0.5, 0, 0.5) turns to (0.5, 0, -0.5), and adding the position gives (10.5,
  // 0, 4.5).
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({0, 0, 0}) - glm::vec3(10.5f, 0.f, 4.5f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(grid.GetCellCenterWorld({3, 0, 0}) - glm::vec3(10.5f, 0.f, 1.5f)), 0.f, 1e-5f);
  EXPECT_EQ(grid.WorldToCell({10.5f, 0.f, 1.5f}), glm::ivec3(3, 0, 0));
  // The point lies (-0.5, 0, -0.5) from the grid; turned back, that is local x 0.5 and z -0.5,
  // hence cell (0, -1).
  EXPECT_EQ(grid.WorldToCell({9.5f, 0.f, 4.5f}), glm::ivec3(0, -1, 0));
}

}  // namespace
