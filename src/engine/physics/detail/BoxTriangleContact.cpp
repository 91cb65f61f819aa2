/*
 * Builds contact points between a Bullet box and one mesh triangle. The registered create function
 * hands the dispatcher an algorithm for a pair; its processCollision loads the triangle into a
 * scratch polyhedron, looks for a separating axis and, finding none, clips the triangle against
 * the box into the manifold. The scratch belongs to the create function and is shared by all its
 * algorithms, so nothing in it survives from one test to the next, and the create function has to
 * outlive them.
 */
#include "engine/physics/detail/BoxTriangleContact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics {
namespace {

// Reused by every box-triangle test of the world (one thread steps it), so a test allocates nothing.
struct Scratch {
  btConvexPolyhedron triangle;
  btVertexArray worldVertices, clipped;

  // Sizes are fixed here because SetTriangle only writes by index and never grows an array.
  Scratch() {
    triangle.m_vertices.resize(3);
    triangle.m_faces.resize(2);
    triangle.m_faces[0].m_indices.resize(3);
    triangle.m_faces[1].m_indices.resize(3);
    triangle.m_uniqueEdges.resize(3);
    worldVertices.resize(3);
  }

  // The triangle as a two-faced polyhedron in the mesh's own space, as Bullet lays it out
  // (vertices c, a, b; the front face and the back face), with the centre as its inner object.
  void SetTriangle(const btVector3& a, const btVector3& b, const btVector3& c) {
    // Needs a triangle with area: normalized() divides by the length of the edges and of their
    // cross product.
    btConvexPolyhedron& p = triangle;
    p.m_vertices[0] = c;
    p.m_vertices[1] = a;
    p.m_vertices[2] = b;
    p.m_uniqueEdges[0] = (b - a).normalized();
    p.m_uniqueEdges[1] = (c - b).normalized();
    p.m_uniqueEdges[2] = (a - c).normalized();
    const btVector3 normal = p.m_uniqueEdges[0].cross(p.m_uniqueEdges[1]).normalized();
    // With c, a, b stored, 0,1,2 keeps the winding of a, b, c and 0,2,1 reverses it to match the
    // negated normal.
    const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
    for (int f = 0; f < 2; ++f) {
      btFace& face = p.m_faces[f];
      const btVector3 n = f == 0 ? normal : -normal;
      btScalar plane = BT_LARGE_FLOAT;
      for (int k = 0; k < 3; ++k) {
        face.m_indices[k] = order[f][k];
        plane = btMin(plane, p.m_vertices[order[f][k]].dot(n));
      }
      face.m_plane[0] = n.x();
      face.m_plane[1] = n.y();
      face.m_plane[2] = n.z();
      // Points x on the face satisfy n.x + d = 0. A triangle at height 2 facing up gets d = -2,
      // its back face d = 2.
      face.m_plane[3] = -plane;
    }
    p.m_localCenter = (a + b + c) / btScalar(3);
    btVector3 min = a, max = a;
    min.setMin(b);
    min.setMin(c);
    max.setMax(b);
    max.setMax(c);
    // Sum and difference, not halved: a span from 1 to 5 stores 6 and 4.
    p.mC = max + min;
    p.mE = max - min;
    p.m_extents.setValue(0, 0, 0);
    p.m_radius = 0;
  }
};

class BoxTriangleAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  BoxTriangleAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle, Scratch& scratch)
      : btActivatingCollisionAlgorithm(info, box, triangle), manifold_(manifold), scratch_(scratch) {}

  ~BoxTriangleAlgorithm() override {
    // A manifold that came in through the constructor belongs to its supplier and is not released
    // here.
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* boxWrap, const btCollisionObjectWrapper* triangleWrap,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    // Created on the first run and then kept, so contact points persist between steps.
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(boxWrap->getCollisionObject(), triangleWrap->getCollisionObject());
      ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
    const btVector3* v = triangle->m_vertices1;
    scratch_.SetTriangle(v[0], v[1], v[2]);
    const btTransform& place = triangleWrap->getWorldTransform();
    // Clipping may have left another number of corners behind.
    scratch_.worldVertices.resize(3);
    for (int k = 0; k < 3; ++k) scratch_.worldVertices[k] = place * v[k];

    // Points still apart by up to this distance become contacts too; the lower limit passed to the
    // clipping is so far down that no real depth reaches it.
    const btScalar threshold = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    btVector3 normal;
    // False means an axis separates the two: no point is added, but the refresh below still runs
    // and can drop old ones.
    if (btPolyhedralContactClipping::findSeparatingAxis(*box->getConvexPolyhedron(), scratch_.triangle,
                                                        boxWrap->getWorldTransform(), place, normal, *result)) {
      scratch_.clipped.resize(0);
      // The clipping uses both arrays as its work space: the corners are set afresh for every test.
      btPolyhedralContactClipping::clipFaceAgainstHull(
          normal, *box->getConvexPolyhedron(), boxWrap->getWorldTransform(), scratch_.worldVertices, scratch_.clipped,
          btScalar(-1e30) - threshold, threshold, *result);
    }
    if (ownManifold_) result->refreshContactPoints();
  }

  // Continuous collision against a mesh is the mesh algorithm's own sweep, never asked of a triangle.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // A fraction of the step: 1 means nothing stops the motion.
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    // A supplied manifold is left out, so that it is not listed twice.
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  Scratch& scratch_;
};

struct BoxTriangleCreate final : btCollisionAlgorithmCreateFunc {
  explicit BoxTriangleCreate(btCollisionAlgorithmCreateFunc* fallback) : fallback_(fallback) {}

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* box,
                                                 const btCollisionObjectWrapper* triangle) override {
    // A box without face data (none of ours) takes Bullet's general path.
    if (!static_cast<const btBoxShape*>(box->getCollisionShape())->getConvexPolyhedron())
      return fallback_->CreateCollisionAlgorithm(info, box, triangle);
    // The memory is the dispatcher's, hence placement new; it is given back through
    // freeCollisionAlgorithm after an explicit destructor call, not with delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTriangleAlgorithm));
    return new (memory) BoxTriangleAlgorithm(info.m_manifold, info, box, triangle, scratch_);
  }

  // Not owned: it points into the collision configuration.
  btCollisionAlgorithmCreateFunc* fallback_;
  Scratch scratch_;
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> MakeBoxTriangleContacts(btCollisionConfiguration& configuration) {
  // Taken from the configuration, which registering does not change, so the fallback can never be
  // this creator itself.
  return std::make_unique<BoxTriangleCreate>(
      configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
}

void RegisterBoxTriangleContacts(btCollisionDispatcher& dispatcher, btCollisionAlgorithmCreateFunc& create) {
  // Only the order box, triangle is registered, which the casts in the algorithm rely on.
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &create);
}

}  // namespace engine::physics
