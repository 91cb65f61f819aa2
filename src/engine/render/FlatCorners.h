#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A triangle list laid out for flat shading from one corner per triangle: every
// triangle's last corner (the one OpenGL and WebGL take `flat` values from) carries the
// normal of its face. A vertex is shared for as long as it can be: each carries one
// normal, so it is the last corner of faces of that normal only, and it is copied only
// when none of a triangle's corners is free to be its last. A smooth ball of F faces then
// has about F vertices, not the three per face of corners split wherever faces of
// different normals meet, and light worked out per vertex runs that many times.
struct FlatCorners {
  std::vector<uint32_t> source;   // per vertex: the vertex of the input it is (a copy of)
  std::vector<glm::vec3> normal;  // per vertex: the unit normal of the faces it ends
  std::vector<uint32_t> indices;  // the same triangles, same winding, rotated to end on their own corner

  static FlatCorners From(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices);
};

}  // namespace engine
