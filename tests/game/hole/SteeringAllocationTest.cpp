#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HoleFixture.h"
#include "engine/allocations/HeapCounter.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/analytics/FirebaseManager.h"
#include "game/connectivity/InternetConnectivityCheck.h"
#include "sdk/SimulatedAnalyticsSdk.h"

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
  const uint64_t before = engine::HeapAllocations();
  for (int i = 0; i < 120; ++i) {
    input.Move({270.f + i, 400.f + i * 0.5f});
    player->Update();
    input.EndFrame();
  }
  EXPECT_EQ(engine::HeapAllocations() - before, 0u);
  EXPECT_NE(player->transform().position(), glm::vec3(0.f)) << "it did steer";
}

// A level with the hole still while the outside world answers: the analytics SDK's set-up
// (4 s after its dependency check came back through the dispatcher) sends its calls to the
// analytics file, the defaults, the fetch (with its log line) and the activation answer in turn,
// and the connectivity poll plays its pop-out on the hidden dialogue. No one reads the trace,
// as in play without --trace.
TEST_F(HoleFixture, FramesWithTheHoleStillAllocateNothingWhenAnSdkAnswersOrTheNetworkIsPolled) {
  const auto dir = std::filesystem::temp_directory_path() / ("sinkhole-still-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(analyticsLog.OpenFile(dir / "analytics.jsonl", 0, error)) << error;
  sdk::SimulatedAnalyticsSdk analytics(services.dispatcher, analyticsLog, sdk::RemoteConfigSim{});
  services.analytics = &analytics;
  engine::SimulatedDevice device{engine::DeviceSim{}, nullptr};
  services.device = &device;
  Build({5}, 40);
  engine::GameObject& dialogue = world.CreateObject("NoNetworkDialogue");
  engine::GameObject& panel = world.CreateObject("Panel", &dialogue.transform());
  dialogue.SetActive(false);
  auto& check = world.CreateObject("InternetConnectivityCheck").AddComponent<game::InternetConnectivityCheck>();
  check.NoNetworkDialogue = &dialogue;
  world.CreateObject("FirebaseManager").AddComponent<game::FirebaseManager>();
  trace.observer = nullptr;
  RunFrames(60);  // start-up, and the dependency check's answer, which starts the set-up's wait

  const uint64_t before = engine::HeapAllocations();
  RunFrames(360);  // to 7 s: the set-up at 4 s after the answer, the first poll and its pop-out, the remote values
  EXPECT_EQ(engine::HeapAllocations() - before, 0u);

  EXPECT_NEAR(panel.transform().localScale().x, 0.3f, 1e-4f) << "the pop-out did play";
  std::ifstream in(dir / "analytics.jsonl");
  std::stringstream sent;
  sent << in.rdbuf();
  EXPECT_NE(sent.str().find(R"("call":"set_user_property","name":"sign_up_method","value":"Google")"),
            std::string::npos)
      << "the set-up was sent:\n"
      << sent.str();
  EXPECT_NE(sent.str().find(R"("call":"activate")"), std::string::npos) << "and the fetched values activated";
  std::filesystem::remove_all(dir);
}

}  // namespace
