#include "engine/ui/TextLook.h"

#include "engine/ui/UiStyle.h"

namespace engine {

void FieldCodec<TextLook>::Decode(const nlohmann::json& j, TextLook& out, BindContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) throw BindError("expected the name of a text look of content/UI/Style.json");
  Resources& resources = ctx.resources();
  const nlohmann::json& entry = UiStyle::Look(resources, "texts", j.get<std::string>());
  TextLook look;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "shadowOffset")
      look.shadowOffset = UiStyle::Vec2(*it);
    else if (key == "shadowBlur")
      look.shadowBlur = UiStyle::Number(*it);
    else if (key == "shadowColor")
      look.shadowColor = UiStyle::Colour(resources, *it);
    else
      throw BindError("text look \"" + j.get<std::string>() + "\": unknown key " + key);
  }
  out = look;
}

}  // namespace engine
