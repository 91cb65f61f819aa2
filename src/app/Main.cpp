/*
 * Parses the command line, sends it to one of the commands and turns the outcome into the process
 * exit status. Help, autoplay and bench return before this code makes a GameApp; verify needs Init
 * only; run and play go on through the view (for run, only with --render), the first scene and the
 * frame loop, in that order.
 */
#include "app/Main.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/Bench.h"
#include "app/GameApp.h"
#include "app/GameView.h"
#include "app/Options.h"
#include "app/PlayLoop.h"
#include "app/Verify.h"
#include "engine/platform/Window.h"

namespace app {

// Status 2 means bad options or a failed Init or first scene; 1 means no display, problems found
// by verify, or output that could not be written; autoplay, bench and the frame loops supply their
// own.
int Main(const std::vector<std::string>& args, const char* argv0) {
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
    return 2;
  }
  if (options->command == Command::Help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options->command == Command::Autoplay) return RunAutoplay(*options, FindContentDir(argv0));
  if (options->command == Command::Bench) return RunBench(*options, FindContentDir(argv0));
  // Say so in one line before anything else (the audio device, say) starts talking.
  if (options->command == Command::Play && !engine::Window::DisplayAvailable(error)) {
    std::fprintf(stderr, "sinkhole: %s; use `sinkhole run` for a headless run\n", error.c_str());
    return 1;
  }
  // On the heap: the browser's frame loop goes on using it after Main's stack is gone.
  auto owned = std::make_unique<GameApp>(*options, FindContentDir(argv0));
  GameApp& app = *owned;
  if (!app.Init(error)) {
    std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
    return 2;
  }
  if (options->command == Command::Verify) {
    const auto problems = VerifyContent(app);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("verify: every scene and level template is sound\n");
    return problems.empty() ? 0 : 1;
  }
  // Whatever gets this far and is not run is treated as play, so a new command needs its branch
  // before this line.
  const bool run = options->command == Command::Run;
  std::unique_ptr<GameView> view;
  if (!run || options->render) {
    view = GameView::Open(app, /*hidden=*/run, error);
    if (!view) {
      if (run)
        std::fprintf(stderr, "sinkhole: --render needs a display: %s (try xvfb-run)\n", error.c_str());
      else
        std::fprintf(stderr, "sinkhole: %s; use `sinkhole run` for a headless run\n", error.c_str());
      return 1;
    }
  }
  if (!app.StartFirstScene(error)) {
    std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
    return 2;
  }
  // With --render, Finish is asked only after a loop that returned 0, so an earlier failure status
  // is kept.
  int status = 0;
  if (!run)
    status = PlayInWindow(app, *view);
  else if (!view)
    status = app.RunHeadless();
  else if ((status = app.RunHeadless([&view](double clock) { view->Draw(clock); })) == 0)
    status = view->Finish();
  // A trace that did not reach its file is a failed run, however well the game went.
  app.trace().Close();
  if (!app.trace().failure().empty()) {
    std::fprintf(stderr, "sinkhole: --trace %s: writing failed (%s)\n", options->traceFile.c_str(),
                 app.trace().failure().c_str());
    // A failure status from the game itself takes precedence over this one.
    return status != 0 ? status : 1;
  }
  if (!app.startupMarkFailure().empty()) {
    std::fprintf(stderr, "sinkhole: %s\n", app.startupMarkFailure().c_str());
    return status != 0 ? status : 1;
  }
  return status;
}

}  // namespace app
