/*
 * Checks how the view adapts to the screen: the camera size fitted by CameraResize, the canvas
 * blend chosen by MultiRez and the direction CameraFollow faces. Screen sizes come from a
 * simulated Input that the world reads through its services. The fitting components read the
 * screen when they wake at the end of a batch, so the size has to be set before that. The static
 * formulas are also tested directly, without a world.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/GameComponents.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraResize.h"
#include "game/camera/MultiRez.h"

namespace {

struct Screen {
  int width, height;
};

class CameraFittingTest : public ::testing::Test {
 protected:
  CameraFittingTest() {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    world.registry = &registry;
    world.services().input = &input;
  }

  // A main camera of designed size 1 whose CameraResize wakes on a screen of the given size.
  engine::Camera& FitCamera(Screen screen, bool isBounds) {
    input.SetScreenSize(screen.width, screen.height);
    // Holds back waking until EndBatch, so that isBounds and allBounds, set after AddComponent,
    // are in place when CameraResize runs.
    world.BeginBatch();
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = 1.f;
    auto& resize = object.AddComponent<game::CameraResize>();
    resize.isBounds = isBounds;
    for (const char* name : {"Left", "Right", "Bottom", "Top"}) {
      engine::GameObject& bound = world.CreateObject(name);
      // Three different coordinates show which axis of a bound was moved and which were left
      // alone.
      bound.transform().SetPosition({7, 8, 9});
      resize.allBounds.push_back(&bound.transform());
    }
    world.EndBatch();
    return camera;
  }

  engine::ComponentRegistry registry;
  engine::World world;
  engine::Input input;
};

TEST_F(CameraFittingTest, WorkedValuesOfTheFittedSize) {
  // The expected size is the larger of the camera's own size and 0.5625 / ratio, times 1.15. For
  // 1080x2400 the ratio is 0.45, so 0.5625 / 0.45 = 1.25 and 1.25 × 1.15 = 1.4375.
  const struct {
    Screen screen;
    float expected;
  } kCases[] = {
      {{1080, 1920}, 1.15f},     // 9:16: only the margin
      {{1080, 2400}, 1.4375f},   // 9:20: 1.25 × 1.15
      {{1080, 2340}, 1.40156f},  // 1.21875 × 1.15
      {{1536, 2048}, 1.15f},     // a tablet: the candidate 0.75 loses to the camera's own size
      {{1920, 1080}, 1.15f},     // landscape too
  };
  for (const auto& c : kCases) {
    engine::Camera& camera = FitCamera(c.screen, false);
    EXPECT_NEAR(camera.orthographicSize, c.expected, 1e-4f) << c.screen.width << "x" << c.screen.height;
    EXPECT_NEAR(game::CameraResize::FittedSize(1.f, float(c.screen.width) / c.screen.height), c.expected, 1e-4f);
    // Clears the camera and its bounds, so the next case has a single object tagged MainCamera.
    world.DestroyAll();
  }
}

TEST_F(CameraFittingTest, BoundsMoveToTheEdgesOfTheFittedViewOnlyWhenAsked) {
  engine::Camera& camera = FitCamera({1080, 2400}, true);
  const auto* resize = camera.gameObject().GetComponent<game::CameraResize>();
  EXPECT_FLOAT_EQ(resize->camSize, 1.f);
  EXPECT_FLOAT_EQ(resize->referenceOrthographicSize, 1.f);
  EXPECT_FLOAT_EQ(resize->targetAspectRatio, 0.5625f);
  EXPECT_FLOAT_EQ(resize->currentAspectRatio, 0.45f);
  // Half the view's width is the ratio times the fitted size: 0.45 × 1.4375 = 0.646875. The order
  // of the expected points follows the names in FitCamera: left, right, bottom, top.
  const float side = 0.45f * 1.4375f;
  const glm::vec3 expected[] = {{-side, 8, 9}, {side, 8, 9}, {7, -1.4375f, 9}, {7, 1.4375f, 9}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = resize->allBounds[i]->position();
    EXPECT_NEAR(p.x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-5f) << i;
    EXPECT_NEAR(p.z, expected[i].z, 1e-5f) << i;
  }
  world.DestroyAll();

  engine::Camera& unbounded = FitCamera({1080, 2400}, false);
  for (const auto& bound : unbounded.gameObject().GetComponent<game::CameraResize>()->allBounds)
    EXPECT_EQ(bound->position(), glm::vec3(7, 8, 9));
}

TEST(MultiRezTest, RatioRoundsToThreeDecimalsWithHalvesToEven) {
  // Sixteenths are exact in binary, so these are real ties: 562.5 goes to 562 and 437.5 to 438.
  // Rounding halves up would give 0.563 and 0.313 instead.
  const struct {
    Screen screen;
    double expected;
  } kCases[] = {
      {{1080, 1920}, 0.562},  // 0.5625 is exact in binary: a true half, down to even
      {{7, 16}, 0.438},       // 0.4375: up to even
      {{11, 16}, 0.688},      // 0.6875: up to even
      {{5, 16}, 0.312},       // 0.3125: down to even
      {{1080, 2400}, 0.45},   // 0.449999988 as a float: not a half
      {{1080, 2340}, 0.462},  // 0.461538
      {{1536, 2048}, 0.75},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(game::MultiRez::RoundedRatio(c.screen.width, c.screen.height), c.expected)
        << c.screen.width << "x" << c.screen.height;
}

TEST(MultiRezTest, WorkedValuesOfTheBlend) {
  // The values lie on the line (ratio - 0.439) / 0.311, with the ratio already rounded: 0.562
  // gives 0.123 / 0.311 = 0.3955, and 0.75 gives exactly 1.
  const struct {
    Screen screen;
    float expected;
    float tolerance;
  } kCases[] = {
      {{1080, 1920}, 0.3955f, 1e-4f}, {{1080, 2400}, 0.0354f, 1e-4f}, {{1536, 2048}, 1.f, 0.f},
      {{439, 1000}, 0.f, 0.f},        {{1920, 1080}, 4.3055f, 1e-4f},  // written unclamped
  };
  for (const auto& c : kCases)
    EXPECT_NEAR(game::MultiRez::BlendFor(c.screen.width, c.screen.height), c.expected, c.tolerance)
        << c.screen.width << "x" << c.screen.height;
  // A ratio of 0.4 gives -0.039 / 0.311, about -0.125: there is no clamping at the lower end
  // either.
  EXPECT_LT(game::MultiRez::BlendFor(400, 1000), 0.f);
}

TEST_F(CameraFittingTest, MultiRezSetsTheScalerAtCreation) {
  input.SetScreenSize(1080, 2400);
  world.BeginBatch();
  engine::GameObject& canvas = world.CreateObject("Canvas");
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  canvas.AddComponent<game::MultiRez>().canvasObj = &scaler;
  world.EndBatch();
  // No frame has run yet, so the value was set while the batch ended.
  EXPECT_NEAR(scaler.matchWidthOrHeight, 0.0354f, 1e-4f);
  input.SetScreenSize(1536, 2048);  // later changes of the screen are not followed
  world.RunFrame(0);
  EXPECT_NEAR(scaler.matchWidthOrHeight, 0.0354f, 1e-4f);
}

TEST_F(CameraFittingTest, CameraFollowFacesItsTargetWithWorldUp) {
  engine::GameObject& target = world.CreateObject("Hole");
  engine::GameObject& camera = world.CreateObject("Camera");
  camera.transform().SetPosition({0, 13, -9});
  camera.AddComponent<game::CameraFollow>().look = &target.transform();
  for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-2, 13, -9)}) {
    target.transform().SetPosition(at);
    world.RunFrame(world.time().unscaledTime + 1.0 / 60.0);
    const glm::vec3 forward = camera.transform().forward();
    const glm::vec3 wanted = glm::normalize(at - camera.transform().position());
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(forward, wanted), 1.f, 1e-5f);
    EXPECT_NEAR(camera.transform().right().y, 0.f, 1e-5f);  // no roll
    // A camera hanging upside down would also have a level right axis; this rules it out.
    EXPECT_GT(camera.transform().up().y, 0.f);
  }
}

}  // namespace
