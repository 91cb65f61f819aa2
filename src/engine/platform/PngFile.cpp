/*
 * Converts between PNG files and tightly packed RGBA byte vectors by way of SDL surfaces, which
 * are freed on success and failure alike.
 */
#include "engine/platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // The cast makes the whole product size_t, so a large picture does not overflow int in this
  // check.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = path + ": no picture to write";
    return false;
  }
  // RGBA32 names the byte order in memory, which is how GL reads pixels back.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = path + ": " + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = path + ": cannot write the PNG (" + IMG_GetError() + ")";
  // The surface only borrowed the caller's pixels, so freeing it leaves `rgba` intact.
  SDL_FreeSurface(surface);
  return ok;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = path + ": cannot read the PNG (" + IMG_GetError() + ")";
    return false;
  }
  // Files may decode to other layouts, such as palette or RGB, so everything is brought to four
  // bytes per pixel.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = path + ": " + SDL_GetError();
    return false;
  }
  width = converted->w;
  height = converted->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  // Copied row by row because a surface's pitch may exceed width * 4, while the output has no
  // padding between rows.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(width) * 4);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace engine
