#include "engine/physics/PolygonTriangulator.h"

#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// GLU keeps pointers to the vertices until the polygon ends: blocks that never move, kept for every later call.
class VertexPool {
 public:
  TessVertex& Add(double x, double y) {
    const size_t block = used_ / kBlock;
    if (block == blocks_.size()) blocks_.push_back(std::make_unique<TessVertex[]>(kBlock));
    TessVertex& v = blocks_[block][used_++ % kBlock];
    v = TessVertex{{x, y, 0.0}};
    return v;
  }
  void Clear() { used_ = 0; }

 private:
  static constexpr size_t kBlock = 256;
  std::vector<std::unique_ptr<TessVertex[]>> blocks_;
  size_t used_ = 0;
};

struct TessState {
  VertexPool vertices;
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
    TessVertex& v = state.vertices.Add(p.x, p.y);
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
  *out = &static_cast<TessState*>(data)->vertices.Add(coords[0], coords[1]);
}

void GLAPIENTRY OnError(GLenum, void* data) {
  static_cast<TessState*>(data)->failed = true;
}

using Callback = void(GLAPIENTRY*)();

// GLU's tessellator and our buffers, made once per thread and reused by every call.
struct Tessellator {
  GLUtesselator* tess = gluNewTess();
  TessState state;

  Tessellator() { Setup(); }
  void Setup() {
    if (!tess) return;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessNormal(tess, 0.0, 0.0, 1.0);  // the xy plane: no guessing, and triangles come out counter-clockwise
  }
  ~Tessellator() {
    if (tess) gluDeleteTess(tess);
  }
  Tessellator(const Tessellator&) = delete;
  Tessellator& operator=(const Tessellator&) = delete;

  void Run(const std::vector<std::vector<glm::vec2>>& paths, FlatMesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    if (!tess || paths.empty() || paths[0].size() < 3) return;
    state.vertices.Clear();
    state.corners.clear();
    state.failed = false;
    gluTessBeginPolygon(tess, &state);
    AddContour(tess, state, paths[0], /*counterClockwise=*/true);
    for (size_t i = 1; i < paths.size(); ++i)
      if (paths[i].size() >= 3) AddContour(tess, state, paths[i], /*counterClockwise=*/false);
    gluTessEndPolygon(tess);
    if (state.failed) {  // a fresh tessellator for the next call, whatever state this one is left in
      gluDeleteTess(tess);
      tess = gluNewTess();
      Setup();
      return;
    }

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
      const uint32_t ia = indexOf(a), ib = indexOf(b), ic = indexOf(c);
      mesh.indices.push_back(ia);
      mesh.indices.push_back(ib);
      mesh.indices.push_back(ic);
    }
  }
};

// The latest triangulations by their exact paths. While the hole moves, the drawn ground
// cuts the opening in the frame and the physics mesh cuts the same one at the next step:
// the second finds the first's here, so the opening is triangulated once.
struct Remembered {
  std::vector<std::vector<glm::vec2>> paths;
  FlatMesh mesh;
  uint64_t lastUse = 0;  // 0: empty
};

void CopyPaths(const std::vector<std::vector<glm::vec2>>& from, std::vector<std::vector<glm::vec2>>& to) {
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) to[i].assign(from[i].begin(), from[i].end());
}

void CopyMesh(const FlatMesh& from, FlatMesh& to) {
  to.vertices.assign(from.vertices.begin(), from.vertices.end());
  to.indices.assign(from.indices.begin(), from.indices.end());
}

}  // namespace

void TriangulatePaths(const std::vector<std::vector<glm::vec2>>& paths, FlatMesh& out) {
  thread_local Tessellator tessellator;
  thread_local std::array<Remembered, 4> remembered;
  thread_local uint64_t uses = 0;
  Remembered* oldest = &remembered[0];
  for (Remembered& r : remembered) {
    if (r.lastUse != 0 && r.paths == paths) {
      r.lastUse = ++uses;
      CopyMesh(r.mesh, out);
      return;
    }
    if (r.lastUse < oldest->lastUse) oldest = &r;
  }
  tessellator.Run(paths, oldest->mesh);
  CopyPaths(paths, oldest->paths);
  oldest->lastUse = ++uses;
  CopyMesh(oldest->mesh, out);
}

FlatMesh TriangulatePaths(const std::vector<std::vector<glm::vec2>>& paths) {
  FlatMesh mesh;
  TriangulatePaths(paths, mesh);
  return mesh;
}

}  // namespace engine::physics
