/*
 * Runs the game in this process on JSON written to a temporary folder and checks what its device
 * reports. RunOptions saves the sim and scenario texts and returns options that point at them. Two
 * tests give those options to a GameApp, whose Init must succeed before its services are read; the
 * last turns them into command line arguments for app::Main and checks the exit status and stderr.
 * The folder lives from SetUp to TearDown, so tests share no files.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Main.h"
#include "engine/device/Device.h"

namespace {

namespace fs = std::filesystem;
using engine::NetworkReachability;

// `run` with a sim file and a scenario, in this process: the device the game reads is the one among its services.
class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::path("/tmp") / "sinkhole-device-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path file = dir / name;
    std::ofstream(file) << text;
    return file.string();
  }
  // An empty text writes no file and leaves its option empty, which stands for a run without that
  // file. The file names are fixed, since the bad input test looks for them in the error line.
  app::Options RunOptions(const std::string& sim, const std::string& script) {
    app::Options o;
    o.command = app::Command::Run;
    o.dataDir = (dir / "data").string();
    if (!sim.empty()) o.simFile = Write("sim.json", sim);
    if (!script.empty()) o.scriptFile = Write("script.json", script);
    return o;
  }

  fs::path dir;
};

TEST_F(DeviceServicesTest, NetworkAndMemoryComeFromTheSimFile) {
  // No sim file and a device section without memoryMB both expect 4096: a missing key falls back
  // on its own while the network still comes from the file.
  struct Case {
    const char* sim;
    NetworkReachability network;
    int memory;
  } cases[] = {
      {"", NetworkReachability::ReachableViaLocalAreaNetwork, 4096},
      {R"({"device": {"network": "offline"}})", NetworkReachability::NotReachable, 4096},
      {R"({"device": {"network": "mobile", "memoryMB": 2048}})", NetworkReachability::ReachableViaCarrierDataNetwork,
       2048},
  };
  for (const Case& c : cases) {
    app::GameApp game(RunOptions(c.sim, ""), SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(game.Init(error)) << error;
    engine::Device* device = game.services().device;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->internetReachability(), c.network) << c.sim;
    EXPECT_EQ(device->systemMemorySize(), c.memory) << c.sim;
    EXPECT_EQ(device->version, SINKHOLE_VERSION);
  }
}

TEST_F(DeviceServicesTest, ScenarioNetworkEventsOverrideTheSimFromTheirTime) {
  app::GameApp game(RunOptions(R"({"device": {"network": "mobile"}})",
                               R"({"events": [{"t": 0.5, "network": "offline"}, {"t": 1, "network": "wifi"}]})"),
                    SINKHOLE_TEST_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(game.Init(error)) << error;
  std::vector<NetworkReachability> seen;
  // Frames are 1/60 s apart and every 15th is sampled, so k = 30 and k = 60 land on exactly 0.5
  // and 1.0. Both samples already expect the new network: an event counts from the frame whose
  // clock equals its time.
  for (int k = 0; k <= 90; ++k) {
    game.Frame(k / 60.0);
    if (k % 15 == 0) seen.push_back(game.services().device->internetReachability());
  }
  using N = NetworkReachability;
  // Clock 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5.
  EXPECT_EQ(seen, (std::vector<N>{N::ReachableViaCarrierDataNetwork, N::ReachableViaCarrierDataNetwork, N::NotReachable,
                                  N::NotReachable, N::ReachableViaLocalAreaNetwork, N::ReachableViaLocalAreaNetwork,
                                  N::ReachableViaLocalAreaNetwork}));
}

TEST_F(DeviceServicesTest, ABadDeviceSectionOrNetworkEventExitsTwoWithOneLineNamingTheFile) {
  struct Case {
    const char* sim;
    const char* script;
    const char* file;
  } cases[] = {
      {R"({"device": {"network": "5g"}})", "", "sim.json"},
      {R"({"device": {"memoryMB": "lots"}})", "", "sim.json"},
      {R"({"device": {"battery": 50}})", "", "sim.json"},
      {R"({"device": []})", "", "sim.json"},
      {"", R"({"events": [{"t": 1, "network": "offline"}, {"t": 2, "network": true}]})", "script.json"},
  };
  for (const Case& c : cases) {
    const app::Options o = RunOptions(c.sim, c.script);
    std::vector<std::string> args{"run", "--seconds", "1", "--data-dir", o.dataDir};
    if (!o.simFile.empty()) args.insert(args.end(), {"--sim", o.simFile});
    if (!o.scriptFile.empty()) args.insert(args.end(), {"--script", o.scriptFile});
    testing::internal::CaptureStderr();
    const int status = app::Main(args, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.sim << c.script;
    // The full path and a colon must appear, and a single newline means that one line was printed.
    EXPECT_NE(err.find((dir / c.file).string() + ": "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
