/*
 * Renders strings with SDL_ttf into mipmapped textures and caches them by text. Get returns a
 * cached texture or makes one, stamping it with the caller's frame number; DropUnused compares
 * those stamps with the current frame to free old entries. Without a font the cache stays empty
 * and Get returns null.
 */
#include "engine/render/detail/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/FontLocator.h"
#include "engine/render/detail/Gl.h"

namespace engine {

namespace {
constexpr int kPixelSize = 72;
constexpr int kOutline = 5;
}  // namespace

LabelTextures::LabelTextures() {
  // Counted by SDL_ttf: the interface may hold its own init at the same time.
  if (TTF_Init() != 0) return;
  // Remembered so that the destructor calls TTF_Quit only to match an init that succeeded.
  ttfStarted_ = true;
  // The floating numbers are set in the display face; the bold interface font when it is missing.
  std::string file = FindFontFile(FontFace::Display);
  if (file.empty()) file = FindInterfaceFont();
  if (!file.empty()) font_ = TTF_OpenFont(file.c_str(), kPixelSize);
}

LabelTextures::~LabelTextures() {
  for (auto& [text, texture] : textures_) glDeleteTextures(1, &texture.id);
  // The font must be closed before TTF_Quit shuts the library down.
  if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
  if (ttfStarted_) TTF_Quit();
}

const LabelTextures::Texture* LabelTextures::Get(const std::string& text, uint64_t frame) {
  if (auto it = textures_.find(text); it != textures_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (!font_ || text.empty()) return nullptr;
  TTF_Font* font = static_cast<TTF_Font*>(font_);
  // The outline pass is wider by the outline on each side; the letters go on top of it.
  TTF_SetFontOutline(font, kOutline);
  SDL_Surface* outline = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 34, 60, 255});
  // The outline is a setting of the font itself, so it has to be cleared before the letters are
  // rendered.
  TTF_SetFontOutline(font, 0);
  SDL_Surface* letters = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* canvas = nullptr;
  if (outline && letters) {
    // RGBA32 means bytes in the order R, G, B, A on either endianness, which is what the GL_RGBA
    // upload below reads.
    canvas = SDL_ConvertSurfaceFormat(outline, SDL_PIXELFORMAT_RGBA32, 0);
    if (canvas) {
      // Shifted by the outline's width in x and y, so the letters sit in the middle of their
      // border.
      SDL_Rect at{kOutline, kOutline, letters->w, letters->h};
      SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(letters, nullptr, canvas, &at);
    }
  }
  if (outline) SDL_FreeSurface(outline);
  if (letters) SDL_FreeSurface(letters);
  if (!canvas) return nullptr;

  Texture texture;
  texture.width = canvas->w;
  texture.height = canvas->h;
  // Taken from the font's ascent, not from kPixelSize.
  texture.letterHeight = static_cast<float>(TTF_FontAscent(font));
  texture.lastUsed = frame;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // SDL may pad its rows; the row length is counted in pixels, hence pitch / 4. It is global GL
  // state, so it is reset after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvas->w, canvas->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(canvas);
  // Map entries do not move when others are added, so the pointer holds until DropUnused erases
  // this one.
  return &textures_.emplace(text, texture).first->second;
}

void LabelTextures::DropUnused(uint64_t frame) {
  std::erase_if(textures_, [frame](auto& entry) {
    // Last used at frame 100, a texture survives frame 219 and goes at 220. The subtraction is
    // unsigned, so the frame number must not run backwards.
    if (frame - entry.second.lastUsed < 120) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace engine
