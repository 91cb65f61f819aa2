#include "engine/ui/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace engine {

Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& encoded) {
  if (encoded.empty()) return false;
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!decoded) return false;
  // ABGR8888 is R, G, B, A in memory order on little-endian machines.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return false;
  width_ = rgba->w;
  height_ = rgba->h;
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < height_; ++row)
    std::memcpy(&pixels_[static_cast<size_t>(row) * width_ * 4],
                static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(width_) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  ++version_;
  return true;
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  ++version_;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size <= 0) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  auto texture = std::make_shared<Texture2D>(2, 2);
  if (!texture->LoadImage(bytes)) return nullptr;
  return texture;
}

}  // namespace engine
