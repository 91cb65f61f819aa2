#include "engine/ui/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// RGBA pixels of a PNG or JPEG file's bytes, top row first; false when they do not decode.
bool Decode(const std::vector<uint8_t>& encoded, int& width, int& height, std::vector<uint8_t>& pixels) {
  if (encoded.empty()) return false;
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!decoded) return false;
  // ABGR8888 is R, G, B, A in memory order on little-endian machines.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  pixels.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels[static_cast<size_t>(row) * width * 4],
                static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

std::vector<uint8_t> Texture2D::Pixels() const {
  if (encoded_.empty()) return pixels_;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // Decoded once already when loaded: it decodes again to the same size.
  if (!Decode(encoded_, width, height, pixels) || width != width_ || height != height_)
    pixels.assign(static_cast<size_t>(width_) * height_ * 4, 255);
  return pixels;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  const auto at = [&](const std::vector<uint8_t>& pixels) {
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return glm::u8vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
  };
  return encoded_.empty() ? at(pixels_) : at(Pixels());
}

bool Texture2D::LoadImage(std::vector<uint8_t> encoded) {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!Decode(encoded, width, height, pixels)) return false;
  width_ = width;
  height_ = height;
  // The decoded pixels go: the file's bytes are a fraction of their size (an icon's 128 × 128
  // pixels take 64 KB, its file 5 to 10 KB), and each renderer decodes its own copy once.
  pixels_ = {};
  encoded_ = std::move(encoded);
  encoded_.shrink_to_fit();
  ++version_;
  return true;
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  encoded_ = {};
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
  if (!texture->LoadImage(std::move(bytes))) return nullptr;
  return texture;
}

}  // namespace engine
