#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "HoleFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// The replacement operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations made while `gCounting` is set (this test binary only).
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// Every form that can meet our delete is replaced too: a sanitizer runtime's own nothrow
// new paired with our free() is a mismatch it aborts on.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

TEST_F(HoleFixture, TheSteeringStepAllocatesNothing) {
  engine::Input input;
  world.services().input = &input;
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.f, 13.f, -9.f});
  cameraObject.transform().SetEulerAngles({52.f, 0.f, 0.f});
  cameraObject.AddComponent<engine::Camera>();
  Build({5}, 40);
  RunFrames(2);
  input.Press({270.f, 400.f});
  player->Update();  // the press frame, outside the count
  input.EndFrame();
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 120; ++i) {
    input.Move({270.f + i, 400.f + i * 0.5f});
    player->Update();
    input.EndFrame();
  }
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_NE(player->transform().position(), glm::vec3(0.f)) << "it did steer";
}

}  // namespace
