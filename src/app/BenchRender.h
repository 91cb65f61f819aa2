#pragma once
#include <vector>

#include "app/Bench.h"

namespace app {

// The worst frame in the first second after the busiest level's load, beside that level's
// median frame in play (headless, under the autopilot).
void MeasureLoadHitch(BenchContext& context, std::vector<BenchRow>& rows);
// `run --scene GamePlay` from the process's start to the end of its first GamePlay frame
// (a child process of this binary), beside one GamePlay frame of level 1.
void MeasureStartUp(BenchContext& context, std::vector<BenchRow>& rows);
// The busiest level's whole picture at 540×960 on Mesa's software rasteriser with two
// threads, beside the bare draw of the same frames; and the resident memory of `play` on
// that level. Both need a display (xvfb-run); without one their rows say so and do not hold.
void MeasureSoftwareFrame(BenchContext& context, std::vector<BenchRow>& rows);
void MeasurePlayMemory(BenchContext& context, std::vector<BenchRow>& rows);

}  // namespace app
