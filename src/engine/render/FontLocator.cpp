/*
 * Finds the file of each interface typeface by asking fontconfig's fc-match command, then trying a
 * fixed path. FindFontFile keeps each face's answer in a static, so the command runs at most once
 * per face; an empty answer is kept too, and a font installed later is not noticed until the
 * program restarts.
 */
#include "engine/render/FontLocator.h"

#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

std::string RunFcMatch(const std::string& pattern) {
  // The pattern sits inside single quotes in a shell command, so it must not contain one. The
  // format prints the path alone, with no newline to strip.
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// fontconfig answers with its nearest font even when the family is missing: only take the one asked for.
std::string Locate(const std::string& pattern, const std::string& fileStem, const std::string& usualPath) {
  // Passing an error code makes the file checks answer false on failure instead of throwing.
  std::error_code ec;
  const std::string matched = RunFcMatch(pattern);
  if (!matched.empty() && matched.find(fileStem) != std::string::npos && std::filesystem::is_regular_file(matched, ec))
    return matched;
  return std::filesystem::is_regular_file(usualPath, ec) ? usualPath : std::string();
}

}  // namespace

std::string FindFontFile(FontFace face) {
  switch (face) {
    case FontFace::Regular: {
      // The stem includes the extension here because "DejaVuSans" alone would also accept
      // DejaVuSans-Bold.ttf.
      static const std::string file =
          Locate("DejaVu Sans:style=Book", "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
      return file;
    }
    case FontFace::Bold: {
      static const std::string file =
          Locate("DejaVu Sans:style=Bold", "DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
      return file;
    }
    case FontFace::Display: {
      static const std::string file =
          Locate("Dosis:style=ExtraBold", "Dosis-ExtraBold", "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf");
      return file;
    }
  }
  return {};
}

std::string FindInterfaceFont() {
  return FindFontFile(FontFace::Bold);
}

}  // namespace engine
