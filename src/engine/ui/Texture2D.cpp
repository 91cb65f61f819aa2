#include "engine/ui/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  DecodePending();
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

namespace {

// Decodes a PNG or JPEG file's bytes into R G B A rows, top row first.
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

// A PNG file's size from its header (the signature, then the IHDR chunk); false when it has none.
bool PngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  constexpr int kMaxSide = 16384;
  if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
  auto big = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const uint32_t w = big(16), h = big(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

bool Texture2D::LoadImage(const std::vector<uint8_t>& encoded) {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!Decode(encoded, width, height, pixels)) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  encoded_.clear();
  ++version_;
  return true;
}

void Texture2D::DecodePending() const {
  if (encoded_.empty()) return;
  const std::vector<uint8_t> encoded = std::move(encoded_);
  encoded_.clear();
  int width = 0, height = 0;
  // The header promised this size: a body that decodes otherwise, or not at all, shows as white.
  if (!Decode(encoded, width, height, pixels_) || width != width_ || height != height_) {
    Log::Write("picture: a PNG file of " + std::to_string(width_) + "x" + std::to_string(height_) +
               " could not be decoded; it shows as white");
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
  }
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  encoded_.clear();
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
  int width = 0, height = 0;
  if (!PngSize(bytes, width, height)) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    return texture->LoadImage(bytes) ? texture : nullptr;
  }
  auto texture = std::make_shared<Texture2D>(0, 0);
  texture->width_ = width;
  texture->height_ = height;
  texture->encoded_ = std::move(bytes);
  return texture;
}

}  // namespace engine
