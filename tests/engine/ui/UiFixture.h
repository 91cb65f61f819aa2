#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

// A world with a 540 × 960 screen whose interface input runs at the start of
// every frame, and helpers that place elements by their rectangle in pixels.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(world, input, layout) {
    engine::RegisterEngineComponents(registry);
    world.registry = &registry;
    world.services().input = &input;
    world.startOfFrameHooks.push_back([this] { ui.BeginFrame(); });
  }

  engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // An element covering [min, min + size] of its parent (pixels when the canvas has no scaler).
  engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
    engine::GameObject& object = world.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.f);
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return object;
  }

  // A button with an image, counting its clicks in `clicks`.
  engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                             int& clicks) {
    engine::GameObject& object = MakeElement(parent, name, min, size);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.push_back([&clicks] { ++clicks; });
    return button;
  }

  void Frame() {
    world.RunFrame(frame_++ / 60.0);
    input.EndFrame();
  }
  // Press in one frame, release in the next, at a pixel position (y up).
  void Click(glm::vec2 at) {
    input.Press(at);
    Frame();
    input.Release();
    Frame();
  }

  engine::ComponentRegistry registry;
  engine::World world;
  engine::Input input;
  engine::UiLayoutCache layout;
  engine::UiInput ui;

 private:
  int frame_ = 0;
};
