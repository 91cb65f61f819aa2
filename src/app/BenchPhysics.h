#pragma once
#include <vector>

#include "app/Bench.h"

namespace app {

// The game's frame on the busiest level beside the Bullet step inside it, and that
// step on the cut ground beside the same bodies on a plain box ground.
void MeasureBusiestFrame(BenchContext& context, std::vector<BenchRow>& rows);
// One rebuild of the cut-out while dragging (physics and drawn ground) beside a step of 300 awake boxes.
void MeasureCutOutRebuild(BenchContext& context, std::vector<BenchRow>& rows);
// `run --scene GamePlay --autopilot` on level 1 and the busiest level beside real time.
void MeasureHeadlessSpeed(BenchContext& context, std::vector<BenchRow>& rows);
// Heap allocations per frame on level 1 and the busiest level, hole still and dragging.
void MeasureFrameAllocations(BenchContext& context, std::vector<BenchRow>& rows);

}  // namespace app
