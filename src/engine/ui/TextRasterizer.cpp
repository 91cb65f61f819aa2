/*
 * Measures and renders text through SDL_ttf and keeps just the alpha of the result. Measure and
 * Render both pass the wanted face through FaceFor and then take the font from Fonts::Get, so a
 * text is measured in the face it is drawn in. Fonts opens a font on first use and holds it until
 * the rasterizer is destroyed.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one line, so empty text counts as one line and "a\n" as two.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD, which no face here provides.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is caught here, before the loop below would read
    // past it. Stepping one byte lets decoding resume at the next one.
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // For the bytes C3 A9 the mask 0x1F leaves 3, and 3 shifted by 6 with 0x29 added gives U+00E9.
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Dosis is narrow and short beside DejaVu: set a little larger, it reads at the same size.
constexpr float kDisplayScale = 1.15f;

}  // namespace

struct TextRasterizer::Fonts {
  bool ttfReady = false;
  std::string files[3];  // by FontFace
  std::map<std::pair<int, FontFace>, TTF_Font*> open;

  // Fonts must be closed before TTF_Quit shuts the library down.
  ~Fonts() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }

  // A missing display file is replaced by the bold one if there is one; otherwise a missing face
  // uses the regular file.
  const std::string& File(FontFace face) const {
    const std::string& own = files[static_cast<int>(face)];
    if (!own.empty()) return own;
    return face == FontFace::Display && !files[1].empty() ? files[1] : files[0];
  }

  TTF_Font* Get(int pixelSize, FontFace face) {
    // A failed open stays in the map as null, so the same size and face are not tried again.
    auto [it, inserted] = open.try_emplace({pixelSize, face}, nullptr);
    if (inserted) {
      const std::string& file = File(face);
      const bool display = face == FontFace::Display && file == files[2];
      const int size = display ? static_cast<int>(std::lround(pixelSize * kDisplayScale)) : pixelSize;
      it->second = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
      if (it->second) TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    }
    return it->second;
  }
};

TextRasterizer::TextRasterizer() : fonts_(std::make_unique<Fonts>()) {
  fonts_->ttfReady = TTF_Init() == 0;
  for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Display})
    fonts_->files[static_cast<int>(face)] = FindFontFile(face);
}

// Defined here, where Fonts is complete, as the unique_ptr needs to delete it.
TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::available() const {
  // Tests only the library and the regular face's path. No font is opened yet, so Measure and
  // Render still check what Get returns.
  return fonts_->ttfReady && !fonts_->files[0].empty();
}

FontFace TextRasterizer::FaceFor(const std::string& text, FontFace face) {
  // Without a display file the face is returned unchanged, and Fonts::File picks the replacement.
  if (face != FontFace::Display || fonts_->files[2].empty()) return face;
  // Which glyphs a face provides does not depend on the size, so one small font answers for all
  // sizes.
  TTF_Font* font = fonts_->Get(16, FontFace::Display);
  if (!font) return FontFace::Bold;
  for (uint32_t cp : CodePoints(text))
    if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) return FontFace::Bold;
  return face;
}

glm::ivec2 TextRasterizer::Measure(const std::string& text, int pixelSize, FontFace face) {
  if (!available() || pixelSize <= 0) return {0, 0};
  TTF_Font* font = fonts_->Get(pixelSize, FaceFor(text, face));
  if (!font) return {0, 0};
  const auto lines = SplitLines(text);
  int width = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    // Empty lines add no width but still count in the height below.
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  return {width, TTF_FontLineSkip(font) * static_cast<int>(lines.size())};
}

TextBitmap TextRasterizer::Render(const std::string& text, int pixelSize, FontFace face, int lineAlign) {
  TextBitmap bitmap;
  if (!available() || pixelSize <= 0 || text.empty()) return bitmap;
  TTF_Font* font = fonts_->Get(pixelSize, FaceFor(text, face));
  if (!font) return bitmap;
  // The font is shared between calls and keeps its alignment, so it is set before each rendering.
  TTF_SetFontWrappedAlign(font, lineAlign < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : lineAlign > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
  // Rendered white: the renderer tints it, so one bitmap serves every colour.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return bitmap;
  // RGBA32 fixes the byte order as R, G, B, A on every machine, which puts alpha at offset 3 in
  // the copy below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return bitmap;
  bitmap.width = rgba->w;
  bitmap.height = rgba->h;
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  SDL_LockSurface(rgba);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < bitmap.width; ++x) bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace engine
