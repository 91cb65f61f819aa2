#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

// Procedural low-poly meshes, one unit across and centred on the origin
// (y up): "Box", "Cylinder" (1 tall), "OpenCylinder" (no top cap, seen from
// inside: a pit), "Sphere", "Capsule" (2 tall, like the capsule collider),
// "Cone" (apex up), "Prism" (a gable roof, ridge along x), "Disc" (flat, facing
// up), "Ring" (a flat rounded annulus from 0.8 to 1 across, lying at y 0) and
// "HexPrism" (a pointy-top hexagonal prism filling its box: 1 across the flats
// along x, 1 corner to corner along z, so it fills a hexagonal grid cell of that size).
// Nullopt for any other name. With `detail` below 1 the round ones (sphere, capsule,
// cylinder, cone) have that share of their sides and bands, never fewer than a shape of
// their kind needs: small parts of a model far fewer triangles where a few pixels show them.
std::optional<MeshData> MakePrimitive(std::string_view name, float detail = 1.f);

}  // namespace engine
