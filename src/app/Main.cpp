#include "app/Main.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/PlayLoop.h"
#include "app/Verify.h"

namespace app {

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
  GameApp app(*options, FindContentDir(argv0));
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
  if (!app.StartFirstScene(error)) {
    std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
    return 2;
  }
  return options->command == Command::Run ? app.RunHeadless() : PlayInWindow(app);
}

}  // namespace app
