#include "engine/physics/PolygonTriangulator.h"

#include <GL/glu.h>

#include <cstdint>
#include <deque>
#include <utility>

// The GLU tessellator does the work. The winding trick: the outline runs counter-clockwise
// (winding +1 inside) and every hole clockwise (-1 inside), so with the positive winding
// rule a point is filled only when it is inside the outline and outside all holes; parts of
// a hole that stick out past the outline sum to -1 and stay empty.

namespace engine::physics {
namespace {

struct TessVertex {
  GLdouble xyz[3];
  uint32_t index = UINT32_MAX;  // output index, given on first use
};

struct TessState {
  std::deque<TessVertex> vertices;   // a deque never moves its elements: GLU keeps pointers until the end
  std::vector<TessVertex*> corners;  // three per triangle, in emitted order
  bool failed = false;
};

float SignedArea(const std::vector<glm::vec2>& path) {
  double twice = 0.0;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
    twice += double(path[j].x) * path[i].y - double(path[i].x) * path[j].y;
  return static_cast<float>(twice * 0.5);
}

void AddContour(GLUtesselator* tess, TessState& state, const std::vector<glm::vec2>& path, bool counterClockwise) {
  const bool reverse = (SignedArea(path) > 0.f) != counterClockwise;
  gluTessBeginContour(tess);
  for (size_t k = 0; k < path.size(); ++k) {
    const glm::vec2& p = reverse ? path[path.size() - 1 - k] : path[k];
    TessVertex& v = state.vertices.emplace_back(TessVertex{{p.x, p.y, 0.0}});
    gluTessVertex(tess, v.xyz, &v);
  }
  gluTessEndContour(tess);
}

void GLAPIENTRY OnVertex(void* vertex, void* data) {
  static_cast<TessState*>(data)->corners.push_back(static_cast<TessVertex*>(vertex));
}

// Registering an edge-flag callback is what makes GLU emit plain triangles, never fans or strips.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY OnBegin(GLenum, void*) {}

void GLAPIENTRY OnEnd(void*) {}

// Crossing edges (a hole over the outline) need a new vertex where they cross.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
  auto* state = static_cast<TessState*>(data);
  *out = &state->vertices.emplace_back(TessVertex{{coords[0], coords[1], 0.0}});
}

void GLAPIENTRY OnError(GLenum, void* data) {
  static_cast<TessState*>(data)->failed = true;
}

using Callback = void(GLAPIENTRY*)();

}  // namespace

FlatMesh TriangulatePaths(const std::vector<std::vector<glm::vec2>>& paths) {
  FlatMesh mesh;
  if (paths.empty() || paths[0].size() < 3) return mesh;

  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return mesh;
  TessState state;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  gluTessNormal(tess, 0.0, 0.0, 1.0);  // the xy plane: no guessing, and triangles come out counter-clockwise

  gluTessBeginPolygon(tess, &state);
  AddContour(tess, state, paths[0], /*counterClockwise=*/true);
  for (size_t i = 1; i < paths.size(); ++i)
    if (paths[i].size() >= 3) AddContour(tess, state, paths[i], /*counterClockwise=*/false);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (state.failed) return mesh;

  // Index the output: GLU hands back the same vertex for every triangle that uses it.
  auto position = [](const TessVertex* v) {
    return glm::vec2(static_cast<float>(v->xyz[0]), static_cast<float>(v->xyz[1]));
  };
  auto indexOf = [&](TessVertex* v) {
    if (v->index == UINT32_MAX) {
      v->index = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back(position(v));
    }
    return v->index;
  };
  for (size_t t = 0; t + 2 < state.corners.size(); t += 3) {
    TessVertex *a = state.corners[t], *b = state.corners[t + 1], *c = state.corners[t + 2];
    const glm::vec2 pa = position(a), ab = position(b) - pa, ac = position(c) - pa;
    if (ab.x * ac.y - ab.y * ac.x == 0.f) continue;  // slivers that collapsed to a line in float
    mesh.indices.insert(mesh.indices.end(), {indexOf(a), indexOf(b), indexOf(c)});
  }
  return mesh;
}

}  // namespace engine::physics
