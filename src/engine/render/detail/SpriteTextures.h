#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class Texture2D;

// GL copies of in-memory pictures for the sprites drawn in the world, made on
// first use and remade when a picture changes. Needs a current GL context.
class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  unsigned int Get(const std::shared_ptr<Texture2D>& texture);
  // Frees the copies of pictures nobody holds any more.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<Texture2D> source;
    unsigned int id = 0;
    uint64_t version = 0;
  };
  std::map<const Texture2D*, Entry> entries_;
};

}  // namespace engine
