/*
 * Checks what a render list holds after it has collected a world: batches of instances, the
 * camera, the labels and the bounds of the shadow casters. Each test fills the fixture's world,
 * calls Collect with the fixture's mesh library and then reads the list. Collect has to run again
 * after a change to the world before the list can be expected to show it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::DrawBatch;

class RenderListTest : public ::testing::Test {
 protected:
  engine::MeshRenderer& Prop(const char* mesh, const std::shared_ptr<engine::Material>& material,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& o = world.CreateObject("Prop", parent);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterial = material;
    return r;
  }
  static std::shared_ptr<engine::Material> Paint(glm::vec4 color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
  }
  const DrawBatch* Find(const engine::MeshData* mesh, const engine::Material& material) const {
    for (const DrawBatch* b : list.batches())
      if (b->mesh == mesh && !b->instances.empty() && b->instances[0].color == material.color) return b;
    return nullptr;
  }

  engine::World world;
  engine::MeshLibrary meshes{nullptr};
  engine::RenderList list;
};

TEST_F(RenderListTest, FiveHundredPropsOfThreeMeshesAreThreeBatches) {
  const auto red = Paint({1, 0, 0, 1}), blue = Paint({0, 0, 1, 1});
  const char* kinds[] = {"Box", "Sphere", "Cylinder"};
  // The mesh cycles by three and the colour by two, so both colours occur within each mesh and a
  // split by colour would give six batches.
  for (int i = 0; i < 500; ++i) {
    engine::MeshRenderer& r = Prop(kinds[i % 3], i % 2 ? red : blue);
    r.transform().SetPosition({static_cast<float>(i), 0.f, 0.f});
  }
  list.Collect(world, meshes);
  // Colours travel with each instance, so a material change does not split a draw call.
  EXPECT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.instanceCount(), 500);
  const DrawBatch* boxes = nullptr;
  for (const DrawBatch* b : list.batches())
    if (b->mesh == meshes.Find("Box")) boxes = b;
  ASSERT_NE(boxes, nullptr);
  // Boxes are the props 0, 3, 6 up to 498, which makes 498 / 3 + 1 = 167.
  ASSERT_EQ(boxes->instances.size(), 167u);
  // The second box is prop 3, an odd number and therefore red, at x = 3. Column 3 of a glm matrix
  // holds the translation. This relies on instances keeping the order of creation.
  EXPECT_EQ(boxes->instances[1].model[3], glm::vec4(3.f, 0.f, 0.f, 1.f)) << "placement of the 4th prop";
  EXPECT_EQ(boxes->instances[1].color, red->color);
}

TEST_F(RenderListTest, OnlyWhatIsActiveEnabledAndNamedIsDrawn) {
  const auto paint = Paint({1, 1, 1, 1});
  engine::GameObject& hidden = world.CreateObject("Hidden");
  // This prop is active itself; it must drop out because its parent is switched off below.
  Prop("Box", paint, &hidden.transform());
  hidden.SetActive(false);
  Prop("Box", paint).SetEnabled(false);
  Prop("", paint);
  Prop("NoSuchMesh", paint);
  Prop("Box", paint);
  Prop("Box", Paint({1, 1, 1, 0.5f}));  // see-through: drawn after the rest, in its own batch
  list.Collect(world, meshes);
  ASSERT_EQ(list.batches().size(), 2u);
  // Six props were made and four drop out, each for a different reason.
  EXPECT_EQ(list.instanceCount(), 2);
  int transparent = 0;
  for (const DrawBatch* b : list.batches()) transparent += b->transparent;
  EXPECT_EQ(transparent, 1);
}

TEST_F(RenderListTest, RunTimeMeshesCameraAndLabelsAreCollected) {
  engine::MeshRenderer& ground = Prop("Box", Paint({0, 1, 0, 1}));
  ground.castShadows = false;
  auto mesh = std::make_shared<engine::Mesh>();
  ground.customMesh = mesh;
  engine::GameObject& cam = world.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  const auto& camera = cam.AddComponent<engine::Camera>();
  engine::GameObject& text = world.CreateObject("Label");
  text.transform().SetPosition({1, 2, 3});
  text.AddComponent<engine::TextMesh>().text = "+3";
  Prop("Box", Paint({1, 1, 1, 1})).transform().SetLocalScale({2.f, 4.f, 2.f});

  list.Collect(world, meshes);
  EXPECT_EQ(list.camera(), &camera);
  ASSERT_EQ(list.labels().size(), 1u);
  EXPECT_EQ(list.labels()[0].text, "+3");
  EXPECT_EQ(list.labels()[0].position, glm::vec3(1, 2, 3));
  ASSERT_EQ(list.batches().size(), 2u);
  const DrawBatch* custom = nullptr;
  for (const DrawBatch* b : list.batches())
    if (b->custom) custom = b;
  ASSERT_NE(custom, nullptr) << "the run-time mesh is drawn instead of the named one";
  EXPECT_EQ(custom->custom.get(), mesh.get());
  EXPECT_FALSE(custom->castShadows);
  // Only the scaled box casts: the shadow view is fitted to it alone.
  glm::vec3 lo, hi;
  // The corners have no value until CasterBounds fills them, so the test stops here if it reports
  // none.
  ASSERT_TRUE(list.CasterBounds(lo, hi));
  // The box reaches 0.5 from its centre before scaling, so the scale (2, 4, 2) gives half sizes of
  // 1, 2 and 1.
  EXPECT_EQ(lo, glm::vec3(-1.f, -2.f, -1.f));
  EXPECT_EQ(hi, glm::vec3(1.f, 2.f, 1.f));

  // Once the renderer lets go of its run-time mesh, nothing keeps it alive or drawn.
  ground.customMesh.reset();
  // Without its own mesh the ground still names Box, so it is disabled to leave the scaled box as
  // the one batch.
  ground.SetEnabled(false);
  list.Collect(world, meshes);
  list.Collect(world, meshes);
  EXPECT_EQ(list.batches().size(), 1u);
  std::weak_ptr<engine::Mesh> watch = mesh;
  // This drops the test's own reference; the weak pointer expires only if the list and the
  // renderer hold none.
  mesh.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
