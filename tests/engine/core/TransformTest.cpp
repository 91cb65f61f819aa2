/*
 * Checks Transform's parent and child arithmetic: the hasChanged flag, local against world
 * placement, Euler angles and path lookup. The fixture holds one TestWorld, which gtest builds
 * anew for each test, and objects come from its CreateObject. Tests that loop over a table create
 * new objects per row in the same world, so names repeat there and the checks go through
 * references; the path test looks objects up by name and keeps its names unique. Apart from one
 * flag test no frames run, so results must show straight after a write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  // The dot of two unit quaternions is the cosine of half the angle between them, so 1 or -1 means
  // no difference. A tolerance of 1e-5 on that cosine lets through about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f, 1e-5f);
}

class TransformTest : public ::testing::Test {
 protected:
  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return w.world->CreateObject(name, parent).transform();
  }
  testutil::TestWorld w;
};

// Each writer stores back the value it has just read, so a setter that skipped equal values would
// fail here. The parent at (1, 2, 3) keeps local and world position apart, so the world setters
// have a real conversion to do.
TEST_F(TransformTest, EveryWriteSetsTheFlagEvenWithTheSameValue) {
  struct Case {
    const char* name;
    std::function<void(Transform&)> write;
  };
  const std::vector<Case> cases{
      {"SetLocalPosition", [](Transform& t) { t.SetLocalPosition(t.localPosition()); }},
      {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(t.localRotation()); }},
      {"SetLocalScale", [](Transform& t) { t.SetLocalScale(t.localScale()); }},
      {"SetLocalEulerAngles", [](Transform& t) { t.SetLocalEulerAngles(t.localEulerAngles()); }},
      {"SetPosition", [](Transform& t) { t.SetPosition(t.position()); }},
      {"SetRotation", [](Transform& t) { t.SetRotation(t.rotation()); }},
      {"SetEulerAngles", [](Transform& t) { t.SetEulerAngles(t.eulerAngles()); }},
      {"SetPositionAndRotation", [](Transform& t) { t.SetPositionAndRotation(t.position(), t.rotation()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    Transform& t = Make("T", &parent);
    EXPECT_TRUE(t.hasChanged) << "set at creation";
    // The flag starts out true, so without this reset the check after the write would pass even if
    // the write did nothing.
    t.hasChanged = false;
    c.write(t);
    EXPECT_TRUE(t.hasChanged);
  }
}

TEST_F(TransformTest, ParentChangeFlagsDescendantsButNotSiblingsOrParent) {
  Transform& root = Make("Root");
  Transform& a = Make("A", &root);
  Transform& aChild = Make("AChild", &a);
  Transform& b = Make("B", &root);
  Transform& bChild = Make("BChild", &b);
  // The flag stays set until someone clears it, so each step below starts from a full reset;
  // otherwise it would see flags left by the step before.
  auto clearAll = [&] {
    for (Transform* t : {&root, &a, &aChild, &b, &bChild}) t->hasChanged = false;
  };

  clearAll();
  a.SetLocalScale({2, 2, 2});
  EXPECT_TRUE(a.hasChanged);
  EXPECT_TRUE(aChild.hasChanged);
  EXPECT_FALSE(root.hasChanged);
  EXPECT_FALSE(b.hasChanged);
  EXPECT_FALSE(bChild.hasChanged);

  clearAll();
  root.SetLocalPosition({0, 1, 0});
  for (Transform* t : {&root, &a, &aChild, &b, &bChild}) EXPECT_TRUE(t->hasChanged) << t->gameObject().name;

  // Re-parenting moves the object in the world (or its local placement): flagged with its children.
  clearAll();
  // With no second argument the world placement stays, so aChild does not move in the world, yet
  // it must still be flagged.
  aChild.SetParent(&b);
  EXPECT_TRUE(aChild.hasChanged);
  clearAll();
  // aChild has been under b since the step above, so it is flagged as a descendant together with
  // bChild. The new parent a gains a child but does not move, so its flag stays clear.
  b.SetParent(&a, false);
  EXPECT_TRUE(b.hasChanged);
  EXPECT_TRUE(bChild.hasChanged);
  EXPECT_TRUE(aChild.hasChanged);
  EXPECT_FALSE(a.hasChanged);
}

TEST_F(TransformTest, OnlyTheReaderClearsTheFlag) {
  Transform& t = Make("T");
  t.hasChanged = false;
  t.SetLocalPosition({1, 0, 0});
  (void)t.position();
  (void)t.localToWorldMatrix();
  w.Frames(3);
  EXPECT_TRUE(t.hasChanged) << "reading or running frames must not clear it";
}

// First row: the child is (0, 0, 2) away from the parent; undoing the 90 degree turn gives (-2, 0,
// 0), and halving for scale 2 gives local (-1, 0, 0). Second row: local (10, 0, 2) doubles to (20,
// 0, 4), turns to (4, 0, -20), and adding the parent's (10, 0, 0) gives (14, 0, -20).
TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
  struct Case {
    bool worldPositionStays;
    glm::vec3 local, world, localEuler, worldEuler, localScale, worldScale;
  };
  // Parent at (10, 0, 0), turned 90 degrees about y, scale 2; the child starts at (10, 0, 2) unrotated.
  const Case cases[] = {
      {true, {-1, 0, 0}, {10, 0, 2}, {0, 270, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
      {false, {10, 0, 2}, {14, 0, -20}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.worldPositionStays ? "world placement stays" : "local placement stays");
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child");
    child.SetPosition({10, 0, 2});

    child.SetParent(&parent, c.worldPositionStays);
    EXPECT_EQ(child.parent(), &parent);
    ExpectNear(child.localPosition(), c.local);
    ExpectNear(child.position(), c.world);
    ExpectNear(child.localEulerAngles(), c.localEuler);
    ExpectNear(child.eulerAngles(), c.worldEuler);
    ExpectNear(child.localScale(), c.localScale);
    ExpectNear(child.lossyScale(), c.worldScale);
    ExpectNear(child.TransformPoint({0, 0, 0}), c.world);
    // Goes the opposite way from the check above: the parent's inverse must take the world
    // position back to the stored local one, scale included.
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());

    // Moving the parent moves the child's world placement, not its local one.
    parent.SetPosition({0, 0, 0});
    ExpectNear(child.localPosition(), c.local);
    ExpectNear(child.position(), c.world - glm::vec3(10, 0, 0));

    // Setting the world placement under a parent writes the matching local one.
    child.SetPosition({3, 4, 5});
    ExpectNear(child.position(), {3, 4, 5});
    ExpectNear(parent.TransformPoint(child.localPosition()), {3, 4, 5});

    // Detaching also keeps the world placement by default, so (3, 4, 5) becomes the local position
    // and the former world scale, 1 or 2 by row, becomes the local scale.
    child.SetParent(nullptr);
    ExpectNear(child.localPosition(), {3, 4, 5});
    ExpectNear(child.localScale(), c.worldScale);
    EXPECT_EQ(parent.childCount(), 0);
  }
}

// Angles are read back from the rotation, not remembered as written, so -30 returns as 330 and 370
// as 10. An x beyond 90 comes back as another triple for the same rotation: 120 becomes (60, 180,
// 180). At x = 90 or 270, y and z turn about the same axis, and the expected triple is the one
// with z at 0.
TEST_F(TransformTest, EulerAnglesRoundTrip) {
  struct Case {
    glm::vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{10, 370, 5}, {10, 10, 5}},
      {{80, 200, 300}, {80, 200, 300}},
      {{0, 0, 359.99f}, {0, 0, 359.99f}},
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      {{120, 0, 0}, {60, 180, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    Transform& t = Make("T");
    t.SetLocalEulerAngles(c.in);
    ExpectNear(t.localEulerAngles(), c.out, 2e-3f);
    // Compares the rotations themselves, which proves that a triple unlike the input still means
    // the same turn.
    ExpectSameRotation(Transform::EulerToQuat(t.localEulerAngles()), Transform::EulerToQuat(c.in));
  }
  // Applied z first, then x, then y: forward turned 90 about x points down, and y no longer moves it.
  Transform& t = Make("Order");
  t.SetEulerAngles({90, 90, 0});
  ExpectNear(t.forward(), {0, -1, 0});
}

TEST_F(TransformTest, PathsAndFind) {
  Transform& parent = Make("Parent");
  Transform& child = Make("Child", &parent);
  Transform& grand = Make("Grand", &child);
  Transform& other = Make("Other");

  EXPECT_EQ(grand.gameObject().Path(), "Parent/Child/Grand");
  EXPECT_EQ(parent.gameObject().Path(), "Parent");
  EXPECT_EQ(parent.Find("Child"), &child);
  EXPECT_EQ(parent.Find("Child/Grand"), &grand);
  EXPECT_EQ(parent.Find("Grand"), nullptr) << "Find walks a path, not a search";
  EXPECT_EQ(parent.Find("Child/Nope"), nullptr);
  EXPECT_EQ(w.world->FindByPath("Parent/Child/Grand"), &grand.gameObject());
  EXPECT_EQ(w.world->FindByPath("Parent"), &parent.gameObject());
  EXPECT_EQ(w.world->FindByPath("Child"), nullptr) << "paths start at a root";
  EXPECT_EQ(grand.root(), &parent);
  EXPECT_TRUE(grand.IsChildOf(&parent));

  // grand itself is not touched, yet its path must follow at once: both Path and FindByPath have
  // to reflect the current chain of parents.
  child.SetParent(&other);
  EXPECT_EQ(grand.gameObject().Path(), "Other/Child/Grand");
  EXPECT_EQ(w.world->FindByPath("Other/Child/Grand"), &grand.gameObject());
  EXPECT_EQ(w.world->FindByPath("Parent/Child"), nullptr);

  // A parent cannot move under its own descendant.
  other.SetParent(&grand);
  // other is the root above grand by now, so the move would close a loop. The call leaves other a
  // root instead.
  EXPECT_EQ(other.parent(), nullptr);

  w.world->Destroy(other.gameObject());
  // No frame has run since Destroy, so lookup has to skip the object while it is still waiting in
  // the queue.
  EXPECT_EQ(w.world->FindByPath("Other"), nullptr) << "an object queued for destruction is not found";
}

}  // namespace
}  // namespace engine
