/*
 * Makes sprites from the picture names in content. Decode sends a name down one of three paths: an
 * icon from the icon folder, a picture below the content root, or a description that FromJson
 * draws as a word. Each path that makes a new sprite here covers the whole texture and puts the
 * pivot at its middle.
 */
#include "engine/ui/Sprite.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/ui/TextRasterizer.h"
#include "engine/ui/WordSprite.h"

namespace engine {

namespace {
constexpr std::string_view kIconPrefix = "Icons/";
}  // namespace

std::filesystem::path FindIconFolder(const std::filesystem::path& contentDir) {
  // An empty variable counts as unset; a set one is returned without a check that the folder
  // exists.
  if (const char* env = std::getenv("SINKHOLE_ICON_DIR"); env && *env) return env;
  std::error_code ec;
  const auto beside = contentDir / ".." / "icons";
  // The error_code overloads report a missing or unreadable folder by their result instead of
  // throwing, so the search goes on to the build folder.
  if (std::filesystem::is_directory(beside, ec)) return std::filesystem::weakly_canonical(beside, ec);
  return SINKHOLE_BUILD_ICON_DIR;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& j, const std::string& path) {
  const WordStyle style = WordStyle::FromJson(j, "content/" + path + ".json");
  TextRasterizer fonts;
  auto texture = RasterizeWord(style, fonts);
  // The size is read before the next line moves the texture pointer away.
  const glm::vec4 whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, glm::vec2(0.5f));
}

void FieldCodec<std::shared_ptr<Sprite>>::Decode(const nlohmann::json& j, std::shared_ptr<Sprite>& out,
                                                 BindContext& ctx) {
  // An explicit null in content clears the sprite, which leaves a plain shape.
  if (j.is_null()) return out.reset();
  if (!j.is_string()) throw BindError("expected a picture path such as \"Sprites/Star\"");
  const std::string name = j.get<std::string>();
  // The prefix is tested first, so a name under Icons/ is looked up in the icon folder only and
  // never falls through to the content root.
  if (name.starts_with(kIconPrefix)) {
    const auto file = FindIconFolder(ctx.resources().root()) / (name.substr(kIconPrefix.size()) + ".png");
    auto texture = ctx.resources().LoadPicture(file);
    if (!texture)
      throw BindError("no readable icon " + file.string() + " (drawn by tools/draw_icons.py at build time)");
    const glm::vec4 whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    out = Sprite::Create(std::move(texture), whole, glm::vec2(0.5f));
    return;
  }
  const std::string path = name + ".png";
  std::error_code ec;  // a name too long for the file system is simply not there
  // A PNG wins over a description of the same name. When neither is there, control falls through
  // to LoadPicture, so the error names the picture path.
  if (!std::filesystem::exists(ctx.resources().root() / path, ec) && ctx.resources().Exists(name)) {
    out = ctx.resources().LoadAsset<Sprite>(name);  // drawn once, shared by every user
    return;
  }
  auto texture = ctx.resources().LoadPicture(ctx.resources().root() / path);
  if (!texture) throw BindError("no readable picture content/" + path);
  const glm::vec4 whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  out = Sprite::Create(std::move(texture), whole, glm::vec2(0.5f));
}

}  // namespace engine
