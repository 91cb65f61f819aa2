#include "engine/render/detail/SpriteTextures.h"

#include "engine/render/detail/Gl.h"
#include "engine/ui/Texture2D.h"

namespace engine {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

unsigned int SpriteTextures::Get(const std::shared_ptr<Texture2D>& texture) {
  Entry& entry = entries_[texture.get()];
  // A new picture may reuse a dead one's address: compare the owner, not only the address.
  if (entry.id && entry.source.lock() == texture && entry.version == texture->version()) return entry.id;
  if (!entry.id) glGenTextures(1, &entry.id);
  entry.source = texture;
  entry.version = texture->version();
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->Pixels().data());
  // World sprites are drawn much smaller than their pictures: mipmaps keep the letters smooth.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return entry.id;
}

void SpriteTextures::DropUnused() {
  std::erase_if(entries_, [](auto& item) {
    if (!item.second.source.expired()) return false;
    glDeleteTextures(1, &item.second.id);
    return true;
  });
}

}  // namespace engine
