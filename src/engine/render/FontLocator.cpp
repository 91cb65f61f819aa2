#include "engine/render/FontLocator.h"

#include <cstdio>
#include <filesystem>

namespace engine {

std::string FindInterfaceFont() {
  static const std::string found = [] {
    std::string path;
    if (FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r")) {
      char buffer[512];
      while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) path.append(buffer, n);
      pclose(pipe);
    }
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
    const std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return std::filesystem::is_regular_file(fallback, ec) ? fallback : std::string();
  }();
  return found;
}

}  // namespace engine
