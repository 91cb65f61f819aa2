#pragma once

namespace sdk {

// The random stream every SDK stand-in draws from (fills by probability, …); the game names
// it among its own streams, in a fixed order, before the first draw.
inline constexpr const char* kRandomStream = "sdk";

}  // namespace sdk
