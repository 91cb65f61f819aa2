#pragma once
#include <string>

namespace engine {

// The operating system's services the window loop and the app need, without their headers.

// Seconds on the machine's high-resolution monotonic clock (for pacing `play`, never the game clock).
double PerformanceSeconds();
// Sleeps for about `seconds` (at millisecond grain).
void Delay(double seconds);
// The per-user folder where a program keeps its files (made when missing), ending in '/';
// "." when the system has none.
std::string PrefPath(const std::string& organisation, const std::string& application);

}  // namespace engine
