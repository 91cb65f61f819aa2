#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

// Procedural low-poly meshes, one unit across and centred on the origin
// (y up): "Box", "Cylinder" (1 tall), "OpenCylinder" (no top cap, seen from
// inside: a pit), "Sphere", "Capsule" (2 tall, like the capsule collider),
// "Cone" (apex up), "Prism" (a gable roof, ridge along x), "Disc" (flat, facing
// up) and "Ring" (a flat rounded annulus from 0.8 to 1 across, lying at y 0).
// Nullopt for any other name.
std::optional<MeshData> MakePrimitive(std::string_view name);

}  // namespace engine
