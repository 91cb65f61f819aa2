/*
 * Checks the corners of a sprite in the world, which sprites a render list accepts, and whether
 * depth decides what a drawn sprite covers. Small helpers build a one-colour picture, a tilted
 * orthographic camera and an object carrying a sprite. The first two tests need no window; the
 * last draws into a hidden one and reads back a single pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A plain picture of one colour, four times as wide as it is high.
std::shared_ptr<engine::Sprite> Flat(glm::u8vec4 colour) {
  auto texture = std::make_shared<engine::Texture2D>(8, 2);
  std::vector<uint8_t> rgba;
  // Eight by two pixels are 16 texels, and four bytes for each make 64.
  for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  texture->SetPixels(8, 2, rgba);
  // The rectangle takes in the whole texture, and the pivot is its middle.
  return engine::Sprite::Create(texture, {0.f, 0.f, 8.f, 2.f}, glm::vec2(0.5f));
}

// The game's camera set-up: orthographic, high above and tilted down towards +z.
engine::Camera& GameCamera(engine::World& world) {
  engine::GameObject& o = world.CreateObject("Main Camera");
  o.tag = "MainCamera";
  o.transform().SetPosition({0.f, 13.f, -9.2f});
  o.transform().SetLocalEulerAngles({52.f, 0.f, 0.f});
  auto& camera = o.AddComponent<engine::Camera>();
  camera.orthographicSize = 6.5f;
  return camera;
}

// Each call makes its own red sprite, so a test can drop or replace one without touching the
// others. The size is the width; the height follows from the picture's proportions.
engine::SpriteRenderer& Word(engine::World& world, glm::vec3 at, float size) {
  engine::GameObject& o = world.CreateObject("Word");
  o.transform().SetPosition(at);
  auto& s = o.AddComponent<engine::SpriteRenderer>();
  s.sprite = Flat({255, 0, 0, 255});
  s.size = size;
  return s;
}

TEST(SpriteRenderer, ABillboardFacesTheCameraAtItsSizeAndScale) {
  engine::World world;
  const engine::Camera& camera = GameCamera(world);
  const engine::Transform& eye = camera.transform();
  engine::SpriteRenderer& word = Word(world, {1.f, 2.f, 3.f}, 2.f);
  word.transform().SetLocalScale({1.5f, 0.5f, 1.f});

  auto c = word.WorldCorners(eye);
  // Corner 1 lies along the width from corner 0 and corner 3 along the height, which makes 0 and 2
  // opposite corners. Width is 2 * 1.5 = 3; height is 2 * 2 / 8 * 0.5 = 0.25.
  const glm::vec3 across = c[1] - c[0], up = c[3] - c[0];
  EXPECT_NEAR(glm::length(across), 3.f, 1e-4f) << "size times the x scale";
  EXPECT_NEAR(glm::length(up), 0.25f, 1e-4f) << "the picture's proportions (1:4) times the y scale";
  // For vectors of length one, a dot product of 1 means the same direction.
  EXPECT_NEAR(glm::dot(glm::normalize(across), eye.right()), 1.f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(up), eye.up()), 1.f, 1e-4f);
  EXPECT_NEAR(glm::length((c[0] + c[2]) * 0.5f - glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f) << "centred on its pivot";

  // Its own z rotation spins it on the screen, still square to the view.
  word.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  c = word.WorldCorners(eye);
  // After a quarter-turn the width runs along the camera's up direction; the zero below shows it
  // has not tipped towards or away from the viewer.
  EXPECT_NEAR(glm::dot(glm::normalize(c[1] - c[0]), eye.up()), 1.f, 1e-4f);
  EXPECT_NEAR(glm::dot(c[1] - c[0], eye.forward()), 0.f, 1e-4f);

  // Not a billboard: it lies in its object's x-y plane.
  word.billboard = false;
  word.transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
  c = word.WorldCorners(eye);
  EXPECT_NEAR(glm::length(c[1] - c[0] - glm::vec3(3.f, 0.f, 0.f)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::length(c[3] - c[0] - glm::vec3(0.f, 0.25f, 0.f)), 0.f, 1e-4f);
}

TEST(SpriteRenderer, OnlyAPictureWithAVisibleColourIsCollected) {
  engine::World world;
  engine::MeshLibrary meshes(nullptr);
  engine::RenderList list;
  // The four words after this one each miss a single condition: picture, visible colour, enabled
  // component, active object.
  engine::SpriteRenderer& shown = Word(world, {}, 1.f);
  Word(world, {}, 1.f).sprite.reset();
  Word(world, {}, 1.f).color.a = 0.f;
  Word(world, {}, 1.f).SetEnabled(false);
  Word(world, {}, 1.f).gameObject().SetActive(false);
  list.Collect(world, meshes);
  ASSERT_EQ(list.sprites().size(), 1u);
  EXPECT_EQ(list.sprites()[0], &shown);
}

// Drawn for real into a hidden window; skipped without a display.
TEST(SpriteRenderer, IsDrawnOverWhatLiesBehindAndHiddenByWhatStandsInFront) {
  std::string error;
  auto window = engine::Window::Open({"test", 270, 480, /*hidden=*/true, /*needsDisplay=*/false}, error);
  if (!window) GTEST_SKIP() << error;
  engine::World world;
  engine::Input input;
  input.SetScreenSize(270, 480);
  world.services().input = &input;
  const engine::Camera& camera = GameCamera(world);
  auto& block = world.CreateObject("Block").AddComponent<engine::MeshRenderer>();
  // With a scale of 2 and its centre at y = 1 the block spans y from 0 to 2, so the near word at
  // 2.5 is above its top.
  block.transform().SetPosition({0.f, 1.f, 0.f});
  block.transform().SetLocalScale(glm::vec3(2.f));
  block.sharedMaterial = std::make_shared<engine::Material>();
  block.sharedMaterial->color = {0.f, 0.f, 1.f, 1.f};
  // One word above the block and nearer the camera, one beyond it on the ground, both on the same screen spot.
  const glm::vec3 front{0.f, 2.5f, -0.5f};
  engine::SpriteRenderer& inFront = Word(world, front, 0.6f);
  const glm::vec3 screen = camera.WorldToScreenPoint(front);
  engine::SpriteRenderer& behind = Word(world, {}, 0.6f);
  behind.sprite = Flat({0, 255, 0, 255});
  const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
  // Following the ray keeps the far word on the same screen spot. Six units beyond the near word
  // clears the block, whose longest diagonal is about 3.5.
  behind.transform().SetPosition(ray.GetPoint(camera.WorldToViewportPoint(front).z + 6.f));

  engine::FrameTarget target;
  engine::Renderer renderer(nullptr);
  // Draws the world as it stands now and returns the colour at the shared screen spot, so it can
  // be called again after a change.
  auto centre = [&] {
    target.Begin(270, 480);
    renderer.Render(world, 270, 480);
    target.Resolve();
    const std::vector<uint8_t> rgba = target.ReadPixels();
    // Rows run from the top and screen y from the bottom, so y is flipped.
    const size_t i = (static_cast<size_t>(480 - static_cast<int>(screen.y)) * 270 + static_cast<int>(screen.x)) * 4;
    return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
  };
  // An exact match means the sprite's colour arrives without shading or blending.
  EXPECT_EQ(centre(), glm::ivec3(255, 0, 0)) << "the near word covers the block";
  inFront.SetEnabled(false);
  const glm::ivec3 hidden = centre();
  // The block is lit, so its blue is not exact; a bound of 100 is enough to tell it from the green
  // word.
  EXPECT_LT(hidden.g, 100) << "the far word is behind the block";
  EXPECT_GT(hidden.b, 100) << "the block shows";
}

}  // namespace
