#pragma once

namespace app {
class GameApp;
class GameView;
// The game in a window, in real time, until the window closes or --seconds pass.
// Returns the exit status.
int PlayInWindow(GameApp& app, GameView& view);
}  // namespace app
