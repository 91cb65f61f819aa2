#pragma once

namespace app {
class GameApp;
// The game in a window, in real time, until the window closes or --seconds pass.
// Returns the exit status (1 with one line when there is no display).
int PlayInWindow(GameApp& app);
}  // namespace app
