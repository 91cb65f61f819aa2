/*
 * Reads a picture file into a texture, wraps it in a sprite and hands that to an image component.
 * Start looks the component up first, since LoadImageToUI drops the sprite when targetImage is
 * empty.
 */
#include "game/capture/LoadImageUI.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace game {

void LoadImageUI::Start() {
  targetImage = gameObject().GetComponent<engine::Image>();
  LoadImageToUI();
}

void LoadImageUI::LoadImageToUI() {
  const std::filesystem::path path = std::filesystem::path(world().dataDirectory) / kFileName;
  // A directory of that name counts as no file too.
  if (!std::filesystem::is_regular_file(path)) {
    gameObject().SetActive(false);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A picture the decoder cannot read leaves the 2 × 2 placeholder showing.
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  texture->LoadImage(std::move(bytes));
  // Measured after decoding, which may change the size, and before the texture is moved away
  // below.
  const glm::vec4 whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  auto sprite = engine::Sprite::Create(std::move(texture), whole, glm::vec2(0.5f));
  if (engine::Image* image = targetImage.get()) image->sprite = std::move(sprite);
}

}  // namespace game
