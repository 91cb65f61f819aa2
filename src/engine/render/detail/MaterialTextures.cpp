/*
 * Loads material images from disk into repeating, mipmapped GL textures, keeping one id per path
 * until destruction.
 */
#include "engine/render/detail/MaterialTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/detail/Gl.h"

namespace engine {

MaterialTextures::~MaterialTextures() {
  for (auto& [path, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

unsigned int MaterialTextures::Get(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  GLuint id = 0;
  const std::string file = (root_ / (path + ".png")).string();
  if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    // Whatever the PNG's own format, it is converted to four bytes per pixel, as the upload and
    // the pitch / 4 below expect.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
  }
  // Failures are stored as 0 as well, so a missing image is tried once and not on every call; a
  // file added later is not picked up.
  textures_.emplace(path, id);
  return id;
}

}  // namespace engine
