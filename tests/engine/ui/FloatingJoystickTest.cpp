#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"

namespace {

// The joystick over a canvas scaled to half the pixels (two canvas units per pixel),
// with a button it must never show over.
class FloatingJoystickTest : public UiFixture {
 protected:
  FloatingJoystickTest() {
    input.SetScreenSize(540, 960);
    engine::GameObject& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    int clicks = 0;
    MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
    engine::GameObject& control = MakeElement(canvas, "JoyStick", {0, 0}, {1080, 1920});
    engine::GameObject& base = MakeElement(control, "Base", {0, 0}, {220, 220});
    engine::GameObject& knob = MakeElement(base, "Knob", {0, 0}, {96, 96});
    joystick = &control.AddComponent<engine::FloatingJoystick>();
    joystick->background = base.GetComponent<engine::RectTransform>();
    joystick->handle = knob.GetComponent<engine::RectTransform>();
    joystick->handleRange = 60.f;
    this->base = &base;
  }
  glm::vec2 BaseAt() const { return base->GetComponent<engine::RectTransform>()->anchoredPosition; }
  glm::vec2 KnobAt() const { return joystick->handle->anchoredPosition; }

  engine::FloatingJoystick* joystick = nullptr;
  engine::GameObject* base = nullptr;
};

TEST_F(FloatingJoystickTest, AppearsUnderThePressFollowsTheDragAndHidesOnRelease) {
  Frame();
  EXPECT_FALSE(base->activeSelf()) << "nothing is drawn before a press";

  input.Press({270, 600});
  Frame();
  ASSERT_TRUE(base->activeSelf());
  EXPECT_EQ(BaseAt(), glm::vec2(540, 1200)) << "canvas units under the finger";
  EXPECT_EQ(KnobAt(), glm::vec2(0, 0));

  input.Move({270, 620});  // 40 canvas units up: inside the range
  Frame();
  EXPECT_EQ(KnobAt(), glm::vec2(0, 40));
  EXPECT_EQ(BaseAt(), glm::vec2(540, 1200));
  EXPECT_NEAR(joystick->direction().y, 40.f / 60.f, 1e-5f);

  input.Move({370, 620});  // far to the right: the knob stays at the rim, the base is pulled along
  Frame();
  EXPECT_NEAR(glm::length(KnobAt()), 60.f, 1e-3f);
  EXPECT_NEAR(glm::length(BaseAt() + KnobAt() - glm::vec2(740, 1240)), 0.f, 1e-3f) << "the knob is under the finger";

  input.Release();
  Frame();
  EXPECT_FALSE(base->activeSelf());
  EXPECT_EQ(joystick->direction(), glm::vec2(0.f));
}

TEST_F(FloatingJoystickTest, APressThatTheInterfaceTookDoesNotShowIt) {
  input.Press({20, 20});  // on the button
  Frame();
  input.Move({100, 300});
  Frame();
  EXPECT_FALSE(base->activeSelf());
}

}  // namespace
