#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/EnumField.h"

namespace engine {

// A layout of cells in its object's space, to snap things to. Cells are
// numbered (x, y, z): x and y across the cell plane, z the layer above it.
//   Rectangle: cell (x, y) spans [x, x + 1) × (cellSize + cellGap) from the origin.
//   Hexagon: pointy-top hexagons cellSize.x across the flats and cellSize.y
//     corner to corner, centred on the points; rows lie 3/4 of a cell apart
//     and odd rows (negative ones too) are offset by half a cell in +x. The gap
//     widens the spacing; each point belongs to the hexagon around it.
// Layer z is centred on z × (cellSize.z + cellGap.z); with no height every point is in layer 0.
// The swizzle says which object axes carry the cell axes: XZY lays the cells
// on the x–z plane (a ground grid), with layers going up y.
class Grid : public Component {
  SINKHOLE_COMPONENT(Grid)
 public:
  enum class CellLayout { Rectangle, Hexagon };
  enum class CellSwizzle { XYZ, XZY };

  glm::vec3 cellSize{1.f, 1.f, 0.f};
  glm::vec3 cellGap{0.f};
  CellLayout cellLayout = CellLayout::Rectangle;
  CellSwizzle cellSwizzle = CellSwizzle::XYZ;

  // Through the object's transform (position, rotation and scale).
  glm::ivec3 WorldToCell(const glm::vec3& world) const;
  glm::vec3 GetCellCenterWorld(const glm::ivec3& cell) const;
  // The same in the object's own space.
  glm::ivec3 LocalToCell(const glm::vec3& local) const;
  glm::vec3 GetCellCenterLocal(const glm::ivec3& cell) const;

  static void Describe(ComponentTypeBuilder<Grid>& t) {
    t.Field("cellSize", &Grid::cellSize)
        .Field("cellGap", &Grid::cellGap)
        .Field("cellLayout", &Grid::cellLayout)
        .Field("cellSwizzle", &Grid::cellSwizzle);
  }
};

template <>
struct EnumNames<Grid::CellLayout> {
  static constexpr std::pair<Grid::CellLayout, std::string_view> kNames[] = {{Grid::CellLayout::Rectangle, "Rectangle"},
                                                                             {Grid::CellLayout::Hexagon, "Hexagon"}};
};

template <>
struct EnumNames<Grid::CellSwizzle> {
  static constexpr std::pair<Grid::CellSwizzle, std::string_view> kNames[] = {{Grid::CellSwizzle::XYZ, "XYZ"},
                                                                              {Grid::CellSwizzle::XZY, "XZY"}};
};

}  // namespace engine
