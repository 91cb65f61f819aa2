/*
 * Plays five presets through a HapticsSdk and captures what the trace's observer receives. Each
 * play must give exactly one haptic record carrying the preset's name, and the pulse count must
 * equal the number of plays at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/automation/Trace.h"
#include "sdk/HapticsSdk.h"

namespace {

TEST(HapticsSdk, EachPulseIsOneTraceRecordNamingItsPreset) {
  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
  trace.observer = [&](const nlohmann::ordered_json& r) { records.push_back(r); };
  sdk::HapticsSdk haptics(&trace);
  using P = sdk::HapticsSdk::Preset;
  const std::pair<P, const char*> presets[] = {{P::RigidImpact, "rigid"},
                                               {P::Success, "success"},
                                               {P::Selection, "selection"},
                                               {P::Failure, "failure"},
                                               {P::Warning, "warning"}};
  for (const auto& [preset, name] : presets) {
    // Emptied before each play, so the size check counts this play alone and records[0] belongs to
    // it.
    records.clear();
    haptics.PlayPreset(preset, false, false);
    ASSERT_EQ(records.size(), 1u) << name;
    EXPECT_EQ(records[0]["type"], "haptic");
    EXPECT_EQ(records[0]["preset"], name);
    EXPECT_EQ(records[0].size(), 4u) << records[0].dump();  // t, frame, type, preset
  }
  EXPECT_EQ(haptics.pulses(), 5);
}

}  // namespace
