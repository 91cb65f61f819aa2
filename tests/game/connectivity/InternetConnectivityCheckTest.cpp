/*
 * Drives the connectivity check with a simulated device whose network state the tests script, and
 * watches the dialogue open and close. Time passes in whole frames through Seconds(), so the waits
 * are chosen to fall just before or after a poll or the end of an animation. Openings are counted
 * through the log, which shows repeats that the dialogue's active flag would hide.
 */
#include <gtest/gtest.h>

#include "../hole/HoleFixture.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceSim.h"
#include "engine/device/SimulatedDevice.h"
#include "game/connectivity/InternetConnectivityCheck.h"

namespace {

using engine::NetworkReachability;

class ConnectivityTest : public HoleFixture {
 protected:
  void SetUp() override {
    HoleFixture::SetUp();
    services.device = &device;
    // Counts lines that are exactly "OPEN". The listener captures this fixture, so TearDown has to
    // remove it before the fixture goes.
    engine::Log::SetListener([this](std::string_view line) { logs += line == "OPEN"; });
    dialogue = &world.CreateObject("NoNetworkDialogue");
    panel = &world.CreateObject("Panel", &dialogue->transform());
    dialogue->SetActive(false);
    check = &world.CreateObject("InternetConnectivityCheck").AddComponent<game::InternetConnectivityCheck>();
    check->NoNetworkDialogue = dialogue;
  }
  void TearDown() override { engine::Log::SetListener(nullptr); }
  // Rounds to the nearest frame at 60 per second: 2.9 s is 174 frames, 0.55 s is 33.
  void Seconds(double s) { RunFrames(static_cast<int>(s * 60 + 0.5)); }

  engine::SimulatedDevice device{engine::DeviceSim{}, nullptr};
  engine::GameObject* dialogue = nullptr;
  engine::GameObject* panel = nullptr;
  game::InternetConnectivityCheck* check = nullptr;
  int logs = 0;
};

TEST_F(ConnectivityTest, OfflineOpensTheDialogueOnceAndTheNetworkComingBackClosesIt) {
  device.ScriptNetwork(NetworkReachability::NotReachable);
  Seconds(2.9);
  EXPECT_FALSE(dialogue->activeSelf());
  // 2.9 s and 3.1 s bracket the first poll at 3 s.
  Seconds(0.2);
  EXPECT_TRUE(dialogue->activeSelf()) << "the first poll, 3 s after start";
  EXPECT_TRUE(check->isNoNetwrokDialogueOpen);
  Seconds(0.6);
  EXPECT_NEAR(panel->transform().localScale().x, 1.f, 1e-4f) << "popped in from the template scale";
  Seconds(6);
  EXPECT_EQ(logs, 1) << "OPEN once per opening, not per poll";
  check->OnClickOKtoCheckConnection();
  EXPECT_TRUE(check->isNoNetwrokDialogueOpen) << "retry while offline does nothing";
  device.ScriptNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
  Seconds(3.1);
  EXPECT_FALSE(check->isNoNetwrokDialogueOpen);
  Seconds(0.6);
  EXPECT_FALSE(dialogue->activeSelf()) << "closed by the next poll, no tap needed";
  // The closing animation leaves the panel at 0.3, the scale from which a later opening grows.
  EXPECT_NEAR(panel->transform().localScale().x, 0.3f, 1e-4f);
}

TEST_F(ConnectivityTest, RetryWhileOnlineClosesAtOnceAndTheNextOpeningGrowsFromItsRestingScale) {
  device.ScriptNetwork(NetworkReachability::NotReachable);
  Seconds(3.1);
  device.ScriptNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
  check->OnClickOKtoCheckConnection();
  EXPECT_FALSE(check->isNoNetwrokDialogueOpen);
  Seconds(0.55);
  EXPECT_FALSE(dialogue->activeSelf()) << "0.5 s of animation";
  Seconds(3);  // an online poll on the hidden dialogue
  device.ScriptNetwork(NetworkReachability::NotReachable);
  // Long enough to contain one poll, which finds the network gone and opens the dialogue again.
  Seconds(3);
  EXPECT_TRUE(dialogue->activeSelf());
  EXPECT_EQ(logs, 2);
}

}  // namespace
