/*
 * Turns entries of the shared JSON sheet into checked values and hands the keys of a named look to
 * a caller. Nothing is kept here: each lookup asks Resources for the sheet again, and bad data
 * ends in a BindError. ReadLook finds its entry through Look, then leaves the meaning of the keys
 * to the callback, which can use Colour, Number and Vec2 to read them.
 */
#include "engine/ui/UiStyle.h"

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"

namespace engine {

namespace {
const std::string kFile = "content/UI/Style.json";
}

// The result refers into the sheet LoadJson returned, so it is valid only as long as that sheet
// is.
const nlohmann::json& UiStyle::Look(Resources& resources, const std::string& section, const std::string& name) {
  const nlohmann::json& sheet = resources.LoadJson(kResource);
  auto group = sheet.find(section);
  if (group == sheet.end() || !group->is_object()) throw BindError(kFile + " has no \"" + section + "\" section");
  auto look = group->find(name);
  if (look == group->end() || !look->is_object())
    throw BindError("no look \"" + name + "\" in " + section + " of " + kFile);
  return *look;
}

glm::vec4 UiStyle::Colour(Resources& resources, const nlohmann::json& value) {
  if (value.is_string()) {
    const nlohmann::json& sheet = resources.LoadJson(kResource);
    auto palette = sheet.find("palette");
    const std::string name = value.get<std::string>();
    // The const operator[] below must not be given a missing key, hence this check first.
    if (palette == sheet.end() || !palette->contains(name)) throw BindError("no colour \"" + name + "\" in " + kFile);
    // Recursing lets a palette entry be an array or the name of another entry.
    return Colour(resources, (*palette)[name]);
  }
  if (!value.is_array() || (value.size() != 4 && value.size() != 3))
    throw BindError("expected a colour [r, g, b, a] or a palette name");
  // Three numbers leave alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  glm::vec4 colour{1.f};
  for (size_t i = 0; i < value.size(); ++i) colour[static_cast<int>(i)] = Number(value[i]);
  return colour;
}

float UiStyle::Number(const nlohmann::json& value) {
  if (!value.is_number()) throw BindError("expected a number");
  return value.get<float>();
}

glm::vec2 UiStyle::Vec2(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) throw BindError("expected an array of 2 numbers");
  return {Number(value[0]), Number(value[1])};
}

}  // namespace engine

namespace engine {

void UiStyle::ReadLook(Resources& resources, const nlohmann::json& name, const std::string& section,
                       const std::string& kind,
                       const std::function<bool(const std::string& key, const nlohmann::json& value)>& apply) {
  // Null returns before apply is called, so the caller's fields keep their values.
  if (name.is_null()) return;
  // Picks "an image look" but "a text look"; front() needs a kind that is not empty.
  const char* article = std::string("aeiou").find(kind.front()) != std::string::npos ? "an " : "a ";
  if (!name.is_string())
    throw BindError("expected the name of " + std::string(article) + kind + " of content/UI/Style.json");
  const nlohmann::json& entry = Look(resources, section, name.get<std::string>());
  // Keys accepted before an unknown one have already been applied when this throws.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!apply(it.key(), *it)) throw BindError(kind + " \"" + name.get<std::string>() + "\": unknown key " + it.key());
}

}  // namespace engine
