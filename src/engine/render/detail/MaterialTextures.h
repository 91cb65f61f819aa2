#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Textures of materials, loaded once each from content/<path>.png with
// SDL2_image. Needs a current GL context.
class MaterialTextures {
 public:
  explicit MaterialTextures(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}
  ~MaterialTextures();
  MaterialTextures(const MaterialTextures&) = delete;
  MaterialTextures& operator=(const MaterialTextures&) = delete;

  // 0 when the image is missing or unreadable.
  unsigned int Get(const std::string& path);

 private:
  std::filesystem::path root_;
  std::map<std::string, unsigned int, std::less<>> textures_;
};

}  // namespace engine
