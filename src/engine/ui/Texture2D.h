#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// A picture: 8-bit RGBA, rows from the top, no mipmaps. The renderer uploads
// it again whenever its version changes. A picture decoded from a file keeps
// only the file's bytes and is decoded again for each upload, so once it is
// on the GPU its pixels are not held a second time in memory.
class Texture2D {
 public:
  // A blank (opaque white) texture of the given size.
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // width × height × 4 bytes, R G B A, top row first (decoded anew for a file's picture).
  std::vector<uint8_t> Pixels() const;
  // One pixel (a file's picture is decoded for it: for tests and tools, not for loops).
  glm::u8vec4 GetPixel(int x, int yFromTop) const;
  uint64_t version() const { return version_; }
  // What the picture holds in memory: the file's bytes, or the pixels drawn into it.
  size_t StoredBytes() const { return encoded_.empty() ? pixels_.size() : encoded_.size(); }

  // Decodes a PNG or JPEG file's bytes into this texture, which takes the
  // picture's size. On failure returns false and keeps what it had.
  bool LoadImage(std::vector<uint8_t> encoded);
  // Takes a picture drawn in memory: width × height × 4 bytes, R G B A, top row first.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Reads and decodes a file; null when it is missing or cannot be decoded.
  static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& file);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;   // a picture drawn in memory (empty for a file's)
  std::vector<uint8_t> encoded_;  // a file's bytes (empty for a drawn picture)
  uint64_t version_ = 1;
};

}  // namespace engine
