/*
 * Builds the primitive shapes in code as indexed triangle meshes. Each shape function adds points
 * through a Builder, joins the returned indices into triangles whose winding the Builder settles
 * from a hint about where outside is, and ends by taking the finished mesh. MakePrimitive is the
 * way in: it matches the name exactly and chooses the side counts. Neighbouring faces share their
 * vertices, which carry a position and a white colour but no normal.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Collects shared vertices and triangles; each triangle is turned to face
// away from a given inside point (or along a given direction).
class Builder {
 public:
  // Positions and colours grow together, so one index serves both arrays.
  uint32_t Vertex(glm::vec3 p) {
    mesh_.positions.push_back(p);
    mesh_.colors.push_back(glm::vec4(1.f));
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }
  // The triangle's centre minus the inside point serves as the outward direction. This holds for
  // any point on the inner side of the triangle's plane, so one interior point does for a whole
  // convex solid.
  void FacingFrom(uint32_t a, uint32_t b, uint32_t c, glm::vec3 inside) {
    const glm::vec3 centre = (P(a) + P(b) + P(c)) / 3.f;
    Facing(a, b, c, centre - inside);
  }
  // Swaps two corners when the normal points against `outward`, so callers may list corners in
  // either order; only the sign of the dot product counts, not the length of `outward`. For
  // example (0,0,0), (1,0,0), (0,0,1) has the normal (0,-1,0); asked to face up, it is stored with
  // the last two corners exchanged.
  void Facing(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(P(b) - P(a), P(c) - P(a));
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  glm::vec3 P(uint32_t i) const { return mesh_.positions[i]; }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

// Point 0 lies on +x and the angle grows towards +z. Callers wrap the index with a modulus rather
// than adding a point at `sides`, so the seam shares its vertices.
glm::vec3 OnCircle(float radius, int i, int sides, float y) {
  const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

MeshData Box() {
  Builder b;
  uint32_t v[8];
  // Bit 0 of the index picks the side in x, bit 1 in y and bit 2 in z: corner 5 is (0.5, -0.5,
  // 0.5).
  for (int i = 0; i < 8; ++i) v[i] = b.Vertex({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Each face as two triangles of its four corners (bit patterns of the axis held fixed).
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // Each row walks round its face changing one bit at a time, so its first and third corners are
  // diagonal and the two triangles cover the face without overlapping.
  for (const auto& f : faces) {
    b.FacingFrom(v[f[0]], v[f[1]], v[f[2]], glm::vec3(0.f));
    b.FacingFrom(v[f[0]], v[f[2]], v[f[3]], glm::vec3(0.f));
  }
  return b.Take();
}

MeshData Cylinder(int sides, bool topCap, bool inward) {
  Builder b;
  std::vector<uint32_t> bottom, top;
  for (int i = 0; i < sides; ++i) {
    bottom.push_back(b.Vertex(OnCircle(0.5f, i, sides, -0.5f)));
    top.push_back(b.Vertex(OnCircle(0.5f, i, sides, 0.5f)));
  }
  // Inward turns the wall to face the axis and the bottom cap to face up; the top cap, if asked
  // for, faces up either way.
  const float side = inward ? -1.f : 1.f;
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // The sum of the two corner directions points through the middle of this side.
    const glm::vec3 out = side * (OnCircle(1.f, i, sides, 0.f) + OnCircle(1.f, j, sides, 0.f));
    b.Facing(bottom[i], bottom[j], top[j], out);
    b.Facing(bottom[i], top[j], top[i], out);
  }
  const uint32_t bottomCentre = b.Vertex({0.f, -0.5f, 0.f});
  for (int i = 0; i < sides; ++i) b.Facing(bottomCentre, bottom[i], bottom[(i + 1) % sides], {0.f, -side, 0.f});
  if (topCap) {
    const uint32_t topCentre = b.Vertex({0.f, 0.5f, 0.f});
    for (int i = 0; i < sides; ++i) b.Facing(topCentre, top[i], top[(i + 1) % sides], {0.f, 1.f, 0.f});
  }
  return b.Take();
}

MeshData Cone(int sides) {
  Builder b;
  std::vector<uint32_t> ring;
  for (int i = 0; i < sides; ++i) ring.push_back(b.Vertex(OnCircle(0.5f, i, sides, -0.5f)));
  const uint32_t apex = b.Vertex({0.f, 0.5f, 0.f});
  const uint32_t base = b.Vertex({0.f, -0.5f, 0.f});
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // The sides lean, so a point inside the cone is simpler to give than each side's outward
    // direction.
    b.FacingFrom(ring[i], ring[j], apex, {0.f, -0.1f, 0.f});
    b.Facing(base, ring[i], ring[j], {0.f, -1.f, 0.f});
  }
  return b.Take();
}

// Latitude bands; poles are single vertices. Few faces on purpose: the look is low-poly.
MeshData Sphere(int sides, int bands) {
  Builder b;
  std::vector<std::vector<uint32_t>> rings;
  for (int r = 0; r <= bands; ++r) {
    // Six bands step by 30 degrees from pole to pole.
    const float polar = kTau / 2.f * static_cast<float>(r) / static_cast<float>(bands);  // 0 at the top
    const float y = 0.5f * std::cos(polar), radius = 0.5f * std::sin(polar);
    std::vector<uint32_t> ring;
    if (r == 0 || r == bands)
      ring.push_back(b.Vertex({0.f, y, 0.f}));
    else
      for (int i = 0; i < sides; ++i) ring.push_back(b.Vertex(OnCircle(radius, i, sides, y)));
    rings.push_back(std::move(ring));
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto &hi = rings[r], &lo = rings[r + 1];
    // A pole's ring has one vertex, returned for every index; other rings wrap round at the seam.
    auto at = [sides](const std::vector<uint32_t>& ring, int i) { return ring[ring.size() == 1 ? 0 : i % sides]; };
    for (int i = 0; i < sides; ++i) {
      const uint32_t a = at(hi, i), c = at(hi, i + 1), d = at(lo, i), e = at(lo, i + 1);
      // Next to a pole two of the four corners are the same vertex, so one triangle of the pair
      // has no area and is left out. With 10 sides and 6 bands that makes 4 * 20 + 2 * 10 = 100
      // triangles.
      if (a != c) b.FacingFrom(a, c, e, glm::vec3(0.f));
      if (d != e) b.FacingFrom(a, e, d, glm::vec3(0.f));
    }
  }
  return b.Take();
}

// Two half spheres joined by a short tube; `rings` bands per half.
MeshData Capsule(int sides, int rings) {
  Builder b;
  std::vector<std::vector<uint32_t>> bands;
  const glm::vec3 upperCentre{0.f, 0.5f, 0.f}, lowerCentre{0.f, -0.5f, 0.f};
  for (int r = 0; r <= 2 * rings + 1; ++r) {
    const bool upper = r > rings;
    // With rings = 2, k runs 0, 1, 2, 2, 3, 4 and y runs about -1, -0.85, -0.5, 0.5, 0.85, 1. The
    // repeated k gives both half spheres an equator, and the gap between the two is the tube.
    const int k = upper ? r - 1 : r;  // 0..2*rings, equator shared twice
    const float polar = kTau / 4.f * (static_cast<float>(k) / static_cast<float>(rings) - 1.f);  // -90..+90 degrees
    const float y = 0.5f * std::sin(polar) + (upper ? 0.5f : -0.5f);
    const float radius = 0.5f * std::cos(polar);
    std::vector<uint32_t> band;
    // The cosine of 90 degrees is not exactly zero in floats, so the poles are found with a
    // tolerance.
    if (radius < 1e-4f)
      band.push_back(b.Vertex({0.f, y, 0.f}));
    else
      for (int i = 0; i < sides; ++i) band.push_back(b.Vertex(OnCircle(radius, i, sides, y)));
    bands.push_back(std::move(band));
  }
  // Gives the nearest reference point on the axis: the centre of the half sphere for a cap, the
  // point at the same height for the tube.
  auto insideOf = [&](glm::vec3 p) {
    return p.y > 0.5f ? upperCentre : p.y < -0.5f ? lowerCentre : glm::vec3(0.f, p.y, 0.f);
  };
  for (size_t r = 0; r + 1 < bands.size(); ++r) {
    const auto &lo = bands[r], &hi = bands[r + 1];
    for (int i = 0; i < sides; ++i) {
      const int j = (i + 1) % sides;
      auto at = [sides](const std::vector<uint32_t>& band, int index) {
        return band[band.size() == 1 ? 0 : index % sides];
      };
      const uint32_t a = at(lo, i), bb = at(lo, j), c = at(hi, j), d = at(hi, i);
      const glm::vec3 mid = (b.P(a) + b.P(c)) / 2.f;
      // As on the sphere, the quads at the poles shrink to a single triangle.
      if (a != bb) b.FacingFrom(a, bb, c, insideOf(mid));
      if (c != d) b.FacingFrom(a, c, d, insideOf(mid));
    }
  }
  return b.Take();
}

MeshData Prism() {
  Builder b;
  // The first three are the gable at x = -0.5, and adding 3 to an index gives the same corner at x
  // = 0.5.
  const uint32_t v[6] = {b.Vertex({-0.5f, -0.5f, -0.5f}), b.Vertex({-0.5f, -0.5f, 0.5f}), b.Vertex({-0.5f, 0.5f, 0.f}),
                         b.Vertex({0.5f, -0.5f, -0.5f}),  b.Vertex({0.5f, -0.5f, 0.5f}),  b.Vertex({0.5f, 0.5f, 0.f})};
  const glm::vec3 inside{0.f, -0.2f, 0.f};
  b.FacingFrom(v[0], v[1], v[2], inside);
  b.FacingFrom(v[3], v[4], v[5], inside);
  // Walks the gable's three edges, each drawn out along x into a quad: the floor first, then the
  // two slopes.
  for (auto [a, c] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
    b.FacingFrom(v[a], v[c], v[c + 3], inside);
    b.FacingFrom(v[a], v[c + 3], v[a + 3], inside);
  }
  return b.Take();
}

MeshData Disc(int sides) {
  Builder b;
  const uint32_t centre = b.Vertex(glm::vec3(0.f));
  std::vector<uint32_t> ring;
  for (int i = 0; i < sides; ++i) ring.push_back(b.Vertex(OnCircle(0.5f, i, sides, 0.f)));
  // One-sided: no triangle faces down.
  for (int i = 0; i < sides; ++i) b.Facing(centre, ring[i], ring[(i + 1) % sides], {0.f, 1.f, 0.f});
  return b.Take();
}

// Inner edge, crest and outer edge: two bevelled faces per side read as a rounded lip.
MeshData Ring(int sides) {
  Builder b;
  std::vector<uint32_t> inner, crest, outer;
  for (int i = 0; i < sides; ++i) {
    inner.push_back(b.Vertex(OnCircle(0.4f, i, sides, 0.f)));
    crest.push_back(b.Vertex(OnCircle(0.45f, i, sides, 0.03f)));
    outer.push_back(b.Vertex(OnCircle(0.5f, i, sides, 0.f)));
  }
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // The first pass joins inner to crest, the second crest to outer. Both slopes are shallow,
    // 0.03 up over 0.05 across, so straight up is a good enough hint for either.
    for (const auto* pair : {&inner, &crest}) {
      const auto& lo = *pair;
      const auto& hi = pair == &inner ? crest : outer;
      b.Facing(lo[i], lo[j], hi[j], {0.f, 1.f, 0.f});
      b.Facing(lo[i], hi[j], hi[i], {0.f, 1.f, 0.f});
    }
  }
  return b.Take();
}

// Corners at ±0.5 along z and (±0.5, ±0.25) in x and z: a regular hexagon once scaled to 0.866 across.
MeshData HexPrism() {
  Builder b;
  // Listed in order round the outline, which the walls and cap fans below rely on; the second
  // number becomes z.
  const glm::vec2 corners[6] = {{0.f, 0.5f},  {0.5f, 0.25f},   {0.5f, -0.25f},
                                {0.f, -0.5f}, {-0.5f, -0.25f}, {-0.5f, 0.25f}};
  uint32_t bottom[6], top[6];
  for (int i = 0; i < 6; ++i) {
    bottom[i] = b.Vertex({corners[i].x, -0.5f, corners[i].y});
    top[i] = b.Vertex({corners[i].x, 0.5f, corners[i].y});
  }
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    b.FacingFrom(bottom[i], bottom[j], top[j], glm::vec3(0.f));
    b.FacingFrom(bottom[i], top[j], top[i], glm::vec3(0.f));
  }
  // Caps as fans from one corner: no centre vertex needed for a convex outline.
  for (int i = 1; i + 1 < 6; ++i) {
    // i runs from 1 to 4, giving four triangles per cap.
    b.Facing(top[0], top[i], top[i + 1], {0.f, 1.f, 0.f});
    b.Facing(bottom[0], bottom[i], bottom[i + 1], {0.f, -1.f, 0.f});
  }
  return b.Take();
}

}  // namespace

// `detail` scales how many sides a round shape has: what it is drawn as at a few pixels across.
std::optional<MeshData> MakePrimitive(std::string_view name, float detail) {
  // Detail above 1 adds no sides beyond the full count.
  const float f = std::clamp(detail, 0.f, 1.f);
  // At detail 0.4 a Sphere gets 4 sides and 3 bands (2.4 rounds to 2, then the minimum applies),
  // and a Cylinder stays at 6 sides though 3.2 rounds to 3.
  auto sides = [f](int full, int fewest) { return std::max(fewest, static_cast<int>(std::lround(full * f))); };
  if (name == "Box") return Box();
  if (name == "Cylinder") return Cylinder(sides(8, 6), true, false);
  // OpenCylinder, Disc and Ring have fixed side counts and ignore `detail`.
  if (name == "OpenCylinder") return Cylinder(24, false, true);
  if (name == "Sphere") return Sphere(sides(10, 4), sides(6, 3));
  if (name == "Capsule") return Capsule(sides(8, 4), sides(2, 1));
  if (name == "Cone") return Cone(sides(8, 6));
  if (name == "Prism") return Prism();
  if (name == "Disc") return Disc(32);
  if (name == "Ring") return Ring(48);
  if (name == "HexPrism") return HexPrism();
  return std::nullopt;
}

}  // namespace engine
