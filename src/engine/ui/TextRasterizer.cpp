#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

std::string RunFcMatch(const std::string& pattern) {
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

}  // namespace

struct TextRasterizer::Fonts {
  bool ttfReady = false;
  std::string regularFile, boldFile;
  std::map<std::pair<int, bool>, TTF_Font*> open;

  ~Fonts() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }

  TTF_Font* Get(int pixelSize, bool bold) {
    auto [it, inserted] = open.try_emplace({pixelSize, bold}, nullptr);
    if (inserted) {
      const std::string& file = bold && !boldFile.empty() ? boldFile : regularFile;
      it->second = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
      if (it->second) TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    }
    return it->second;
  }
};

TextRasterizer::TextRasterizer() : fonts_(std::make_unique<Fonts>()) {
  fonts_->ttfReady = TTF_Init() == 0;
  fonts_->regularFile = FindFontFile(false);
  fonts_->boldFile = FindFontFile(true);
}

TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::available() const {
  return fonts_->ttfReady && !fonts_->regularFile.empty();
}

std::string TextRasterizer::FindFontFile(bool bold) {
  namespace fs = std::filesystem;
  const std::string matched = RunFcMatch(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book");
  // fontconfig answers with its nearest font even when DejaVu is missing: only take DejaVu.
  if (!matched.empty() && matched.find("DejaVuSans") != std::string::npos && fs::is_regular_file(matched))
    return matched;
  const std::string fallback =
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return fs::is_regular_file(fallback) ? fallback : std::string();
}

glm::ivec2 TextRasterizer::Measure(const std::string& text, int pixelSize, bool bold) {
  if (!available() || pixelSize <= 0) return {0, 0};
  TTF_Font* font = fonts_->Get(pixelSize, bold);
  if (!font) return {0, 0};
  const auto lines = SplitLines(text);
  int width = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  return {width, TTF_FontLineSkip(font) * static_cast<int>(lines.size())};
}

TextBitmap TextRasterizer::Render(const std::string& text, int pixelSize, bool bold, int lineAlign) {
  TextBitmap bitmap;
  if (!available() || pixelSize <= 0 || text.empty()) return bitmap;
  TTF_Font* font = fonts_->Get(pixelSize, bold);
  if (!font) return bitmap;
  TTF_SetFontWrappedAlign(font, lineAlign < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : lineAlign > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
  // Rendered white: the renderer tints it, so one bitmap serves every colour.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return bitmap;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return bitmap;
  bitmap.width = rgba->w;
  bitmap.height = rgba->h;
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  SDL_LockSurface(rgba);
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < bitmap.width; ++x) bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace engine
