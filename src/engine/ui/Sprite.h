#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/ui/Texture2D.h"

namespace engine {

// A part of a texture drawn by an interface image.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  glm::vec4 rect{0.f};  // x, y, width, height in texture pixels, from the top-left
  glm::vec2 pivot{0.5f};

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot);
  // A sprite drawn at load time from its description (a word: see WordStyle).
  static std::shared_ptr<Sprite> FromJson(const nlohmann::json& j, const std::string& path);
};

// Where the interface's icons are (pictures drawn at build time by tools/draw_icons.py):
// $SINKHOLE_ICON_DIR, else `icons` beside the content folder (an installed game), else the build tree's.
std::filesystem::path FindIconFolder(const std::filesystem::path& contentDir);

// In content a sprite is a picture path without extension: "Sprites/Star" is
// content/Sprites/Star.png, or, without such a picture, drawn from content/Sprites/Star.json;
// "Icons/Coin" is Coin.png of the icon folder.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static void Decode(const nlohmann::json& j, std::shared_ptr<Sprite>& out, BindContext& ctx);
};

}  // namespace engine
