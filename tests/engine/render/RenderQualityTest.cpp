/*
 * Checks how a quality level is picked and named, the box and frustum arithmetic behind culling,
 * and the pictures and triangle counts the levels produce. The picture tests share a fixture that
 * opens a hidden window and sets up a tilted orthographic camera above a pale ground. They build a
 * frame target and a renderer for a level, then go through Begin and Render, followed by Resolve
 * and ReadPixels where pixels are compared. Points of the world are turned into pixel positions
 * through the same camera that drew them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Quality;

TEST(RenderQuality, SoftwareRasterisersGetTheLightPictureAndGpusTheFullOne) {
  // The AMD name contains "LLVM 15.0.6" just as the llvmpipe one does, so matching on LLVM alone
  // would put a real GPU at Low. An empty name counts as High.
  const struct {
    const char* renderer;
    Quality expected;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::Low},
      {"softpipe", Quality::Low},
      {"Google SwiftShader", Quality::Low},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", Quality::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Quality::High},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", Quality::High},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Quality::High},
      {"", Quality::High},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::QualityForRenderer(c.renderer), c.expected) << c.renderer;
}

TEST(RenderQuality, EachLevelHasItsNameAndCostsLessBelowHigh) {
  // Name and parser must agree in both directions: a level turned into its name and parsed again
  // gives the same level.
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High})
    EXPECT_EQ(engine::ParseQuality(engine::QualityName(q)), q);
  // An unknown name gives an empty result, not some default level, so the caller can tell a typing
  // error from a choice.
  EXPECT_FALSE(engine::ParseQuality("ultra"));
  EXPECT_FALSE(engine::ParseQuality("High")) << "names are lower case, as the option takes them";

  const engine::RenderQuality low = engine::RenderQuality::For(Quality::Low),
                              medium = engine::RenderQuality::For(Quality::Medium),
                              high = engine::RenderQuality::For(Quality::High);
  EXPECT_EQ(high.samples, engine::RenderQuality{}.samples) << "high is the picture as it always was";
  EXPECT_EQ(high.boxShadowBelow, 0.f);
  EXPECT_FALSE(high.fitShadowsToView);
  EXPECT_EQ(low.samples, 0);
  EXPECT_LT(low.shadowTaps, high.shadowTaps);
  // Low and Medium may share a shadow map size, so this comparison allows equality where its
  // neighbours do not.
  EXPECT_LE(low.shadowMapSize, medium.shadowMapSize);
  EXPECT_LT(medium.samples, high.samples);
}

TEST(Frustum, ABoxIsSkippedOnlyWhenWhollyOutsideTheView) {
  // The box under a rotation and scale: a half-turn about y swaps nothing, a quarter-turn swaps x and z.
  glm::mat4 model = glm::translate(glm::mat4(1.f), {5.f, 0.f, 0.f});
  // Each glm call multiplies on the right, so a point is scaled first, then turned, then moved.
  model = glm::rotate(model, glm::radians(90.f), {0.f, 1.f, 0.f});
  model = glm::scale(model, {2.f, 1.f, 1.f});
  // The local box has centre (0, 1, 0) and half sizes (1, 1, 0.5). Scaling makes the half sizes
  // (2, 1, 0.5), the quarter-turn swaps x and z to give (0.5, 1, 2), and the move puts the centre
  // at (5, 1, 0).
  const engine::CentredBox box = engine::TransformBox(model, {-1.f, 0.f, -0.5f}, {1.f, 2.f, 0.5f});
  EXPECT_NEAR(box.centre.x, 5.f, 1e-5f);
  EXPECT_NEAR(box.centre.y, 1.f, 1e-5f);
  EXPECT_NEAR(box.half.x, 0.5f, 1e-5f);
  EXPECT_NEAR(box.half.z, 2.f, 1e-5f);

  // Looking down -z from the origin, 90 degrees wide, from 1 to 50 units.
  const engine::Frustum view(glm::perspective(glm::radians(90.f), 1.f, 1.f, 50.f) *
                             glm::lookAt(glm::vec3(0.f), {0.f, 0.f, -1.f}, {0.f, 1.f, 0.f}));
  // At 90 degrees the view is as wide to each side as it is deep, so its right edge at depth 10 is
  // x = 10. The box at 10.5 starts at 9.5 and crosses that edge; the one at 20 starts at 19 and
  // stays outside.
  const struct {
    glm::vec3 centre, half;
    bool touches;
  } cases[] = {
      {{0.f, 0.f, -10.f}, {1.f, 1.f, 1.f}, true},    // straight ahead
      {{0.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, false},    // behind
      {{20.f, 0.f, -10.f}, {1.f, 1.f, 1.f}, false},  // off to the right
      {{10.5f, 0.f, -10.f}, {1.f, 1.f, 1.f}, true},  // across the right edge
      {{0.f, 0.f, -60.f}, {1.f, 1.f, 1.f}, false},   // beyond the far plane
      {{0.f, 0.f, 0.f}, {0.2f, 0.2f, 0.2f}, false},  // nearer than the near plane
  };
  for (const auto& c : cases)
    EXPECT_EQ(view.Touches({c.centre, c.half}), c.touches) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
}

// Drawn for real into a hidden window; skipped without a display.
class QualityPicture : public ::testing::Test {
 protected:
  static constexpr int kW = 270, kH = 480;
  void SetUp() override {
    std::string error;
    window_ = engine::Window::Open({"test", kW, kH, /*hidden=*/true, /*needsDisplay=*/false}, error);
    // A skip in SetUp also keeps the test body from running, so no test meets the null window or
    // the camera pointer that is still unset.
    if (!window_) GTEST_SKIP() << error;
    // The screen size must equal the picture size, because the tests use screen points directly as
    // pixel positions.
    input_.SetScreenSize(kW, kH);
    world_.services().input = &input_;
    engine::GameObject& eye = world_.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0.f, 13.f, -9.2f});
    eye.transform().SetLocalEulerAngles({52.f, 0.f, 0.f});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->orthographicSize = 4.f;
    // The slab is 0.1 thick and centred at -0.05, so its top is at y = 0 and sample points with y
    // = 0 lie on it. It casts nothing, which leaves the blocks as the source of shadows.
    Block("Ground", {0.f, -0.05f, 0.f}, {16.f, 0.1f, 16.f}, {0.8f, 0.8f, 0.8f, 1.f}).castShadows = false;
  }
  engine::MeshRenderer& Block(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    auto& r = world_.CreateObject(name).AddComponent<engine::MeshRenderer>();
    r.transform().SetPosition(at);
    r.transform().SetLocalScale(size);
    // Every block gets a material of its own, so setting one colour cannot change another block.
    r.sharedMaterial = std::make_shared<engine::Material>();
    r.sharedMaterial->color = colour;
    return r;
  }
  // Grey level of the picture where a point of the world shows.
  int GreyAt(const std::vector<uint8_t>& rgba, glm::vec3 world) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world);
    // Screen y counts up from the bottom while the rows of the picture run from the top, hence kH
    // - y. A pixel takes four bytes: the point (135, 240) gives (240 * 270 + 135) * 4 = 259740.
    // Nothing is clamped, so the point has to lie inside the picture.
    const size_t i = (static_cast<size_t>(kH - static_cast<int>(s.y)) * kW + static_cast<int>(s.x)) * 4;
    return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
  }

  std::unique_ptr<engine::Window> window_;
  engine::World world_;
  engine::Input input_;
  // Points at a component made in world_; null until SetUp gets past the window.
  engine::Camera* camera_ = nullptr;
};

TEST_F(QualityPicture, ASmallPropCastsItsShadowAtEveryQuality) {
  Block("Crate", {0.f, 0.3f, 0.f}, glm::vec3(0.6f), {0.9f, 0.3f, 0.2f, 1.f});
  // The sun stands up and behind to the left: the shadow falls towards +x and +z.
  const glm::vec3 shaded{0.45f, 0.f, 0.5f}, lit{-0.9f, 0.f, -0.9f};
  // Sample count and quality are handed over at construction, so every level gets a new target and
  // renderer.
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
    SCOPED_TRACE(engine::QualityName(q));
    const engine::RenderQuality quality = engine::RenderQuality::For(q);
    engine::FrameTarget target(quality.samples);
    engine::Renderer renderer(nullptr, quality);
    target.Begin(kW, kH);
    renderer.Render(world_, kW, kH);
    target.Resolve();
    const std::vector<uint8_t> rgba = target.ReadPixels();
    // Both points lie on the same ground, beside the crate, so the difference comes from the
    // light. The margin asks for more than 20 grey levels: with 200 in the light, the shadow must
    // be below 180.
    EXPECT_LT(GreyAt(rgba, shaded) + 20, GreyAt(rgba, lit));
  }
}

TEST_F(QualityPicture, TheLightPerCornerMatchesTheLightPerPixel) {
  // Turned and unevenly scaled, so a normal carried wrongly through the placement shows.
  engine::MeshRenderer& crate = Block("Crate", {0.f, 0.4f, 0.f}, {1.2f, 0.8f, 0.6f}, {0.9f, 0.3f, 0.2f, 1.f});
  crate.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
  // Target and renderer live for one call, so nothing from one level can leak into the picture of
  // the other.
  auto picture = [&](Quality q) {
    const engine::RenderQuality quality = engine::RenderQuality::For(q);
    engine::FrameTarget target(quality.samples);
    engine::Renderer renderer(nullptr, quality);
    target.Begin(kW, kH);
    renderer.Render(world_, kW, kH);
    target.Resolve();
    return target.ReadPixels();
  };
  const std::vector<uint8_t> perPixel = picture(Quality::High), perCorner = picture(Quality::Low);
  // These two guard the meaning of the comparison: if both levels lit the same way, the check
  // below would compare a method with itself.
  ASSERT_TRUE(engine::RenderQuality::For(Quality::Low).vertexLighting);
  ASSERT_FALSE(engine::RenderQuality::For(Quality::High).vertexLighting);
  const struct {
    const char* what;
    glm::vec3 at;
  } points[] = {
      {"sunlit ground", {-2.f, 0.f, -2.f}},
      {"the crate's top", {0.f, 0.8f, 0.f}},
      {"the crate's side towards the camera, above its darkened foot", {-0.1f, 0.65f, -0.35f}},
  };
  for (const auto& p : points) {
    const glm::vec3 s = camera_->WorldToScreenPoint(p.at);
    const size_t i = (static_cast<size_t>(kH - static_cast<int>(s.y)) * kW + static_cast<int>(s.x)) * 4;
    // Channels are compared one by one, as an average could hide a shift in colour; the fourth
    // byte, alpha, is left out.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(perCorner[i + c], perPixel[i + c], 6) << p.what << ", channel " << c;
  }
}

TEST_F(QualityPicture, AKeptShadowMapIsDrawnAgainOnceACasterMoves) {
  engine::MeshRenderer& crate = Block("Crate", {0.f, 0.3f, 0.f}, glm::vec3(0.6f), {0.9f, 0.3f, 0.2f, 1.f});
  // Where the crate's shadow shows beside it at the origin, and once it moved 1.5 units along -x.
  const glm::vec3 first{0.4f, 0.f, 0.1f}, second{-1.1f, 0.f, 0.1f};
  for (Quality q : {Quality::Low, Quality::High}) {
    SCOPED_TRACE(engine::QualityName(q));
    crate.transform().SetPosition({0.f, 0.3f, 0.f});
    const engine::RenderQuality quality = engine::RenderQuality::For(q);
    engine::FrameTarget target(quality.samples);
    // One renderer serves all the pictures of a level, since a kept map can only show itself
    // between Render calls on the same renderer.
    engine::Renderer renderer(nullptr, quality);
    auto picture = [&] {
      target.Begin(kW, kH);
      renderer.Render(world_, kW, kH);
      target.Resolve();
      return target.ReadPixels();
    };
    const std::vector<uint8_t> before = picture();
    const std::vector<uint8_t> kept = picture();  // nothing moved: the map is not drawn again
    EXPECT_EQ(kept, before) << "the kept map gives the same picture";
    crate.transform().SetPosition({-1.5f, 0.3f, 0.f});
    const std::vector<uint8_t> moved = picture();
    // The points are 1.5 apart along x, as far as the crate moves. First dark and second light
    // must swap after the move; a stale map would leave them as they were.
    EXPECT_LT(GreyAt(before, first) + 20, GreyAt(before, second));
    EXPECT_LT(GreyAt(moved, second) + 20, GreyAt(moved, first)) << "the shadow went with its crate";
    crate.transform().SetPosition({0.f, 0.3f, 0.f});
    // Exact equality is asked for here, so any trace of the map drawn for the moved crate would
    // fail.
    EXPECT_EQ(picture(), before) << "and came back with it";
  }
}

TEST_F(QualityPicture, WhatLiesOutOfViewIsNotDrawnAndCastsOnlyWhereShadowsShow) {
  Block("Crate", {0.f, 0.3f, 0.f}, glm::vec3(0.6f), {0.9f, 0.3f, 0.2f, 1.f});
  // The far crate is created in both runs and differs only in being active, so subtracting two
  // counts cancels the ground, the near crate and their shadows. Triangles are counted without
  // reading pixels, so Resolve is not needed.
  auto trianglesWith = [&](Quality q, bool farCrate) {
    engine::GameObject& far = Block("Far", {80.f, 2.f, 80.f}, glm::vec3(4.f), {1.f, 1.f, 1.f, 1.f}).gameObject();
    far.SetActive(farCrate);
    engine::FrameTarget target(0);
    engine::Renderer renderer(nullptr, engine::RenderQuality::For(q));
    target.Begin(kW, kH);
    renderer.Render(world_, kW, kH);
    // Removed again so that the next call starts from the same world.
    world_.DestroyImmediate(far);
    return renderer.lastFrame().triangles;
  };
  // A box is twelve triangles: the far one only casts at high (every caster), nowhere at low.
  EXPECT_EQ(trianglesWith(Quality::High, true) - trianglesWith(Quality::High, false), 12);
  EXPECT_EQ(trianglesWith(Quality::Low, true) - trianglesWith(Quality::Low, false), 0);
}

TEST_F(QualityPicture, TheLowPictureDrawsSmallRoundPartsCoarseAndTheBareDrawKeepsThemWhole) {
  engine::ComponentRegistry registry;
  engine::Resources resources(SINKHOLE_TEST_CONTENT_DIR, registry);
  engine::MeshLibrary library(&resources);
  const engine::MeshData* crab = library.Find("Models/Crab");
  ASSERT_TRUE(crab);
  // Three indices make a triangle. The expected counts come from the model itself, so a changed
  // model does not break the test.
  const int whole = static_cast<int>(crab->indices.size() / 3),
            coarse = static_cast<int>(library.Coarse(crab)->indices.size() / 3);
  EXPECT_LT(coarse, whole / 2) << "its eyes, claws and body are small round parts";
  // The same pointer comes back, which shows that no reduced copy was made.
  EXPECT_EQ(library.Coarse(library.Find("Box")), library.Find("Box")) << "a primitive is drawn as it is";
  engine::MeshRenderer& prop = Block("Crab", {0.f, 0.1f, 0.f}, glm::vec3(1.f), {0.9f, 0.3f, 0.2f, 1.f});
  prop.mesh = "Models/Crab";
  prop.castShadows = false;  // no shadow pass: the counts are the picture's own
  const int ground = 12;
  const struct {
    Quality quality;
    int picture;
  } cases[] = {{Quality::Low, ground + coarse}, {Quality::Medium, ground + whole}, {Quality::High, ground + whole}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::QualityName(c.quality));
    engine::FrameTarget target(0);
    engine::Renderer renderer(&resources, engine::RenderQuality::For(c.quality));
    target.Begin(kW, kH);
    renderer.Render(world_, kW, kH);
    EXPECT_EQ(renderer.lastFrame().triangles, c.picture);
    // lastFrame describes the latest draw, so the picture's count has to be read before this call.
    // At Low the picture has 12 + coarse triangles and the bare draw 12 + whole.
    renderer.RenderBare(world_, kW, kH);
    EXPECT_EQ(renderer.lastFrame().triangles, ground + whole) << "the floor it is measured against";
  }
}

}  // namespace
