#include "engine/ui/ImageLook.h"

#include "engine/ui/UiStyle.h"

namespace engine {

void FieldCodec<ImageLook>::Decode(const nlohmann::json& j, ImageLook& out, BindContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) throw BindError("expected the name of an image look of content/UI/Style.json");
  Resources& resources = ctx.resources();
  const nlohmann::json& entry = UiStyle::Look(resources, "images", j.get<std::string>());
  ImageLook look;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "cornerRadius")
      look.cornerRadius = UiStyle::Number(*it);
    else if (key == "outlineWidth")
      look.outlineWidth = UiStyle::Number(*it);
    else if (key == "outlineColor")
      look.outlineColor = UiStyle::Colour(resources, *it);
    else if (key == "edgeHeight")
      look.edgeHeight = UiStyle::Number(*it);
    else if (key == "edgeDarken")
      look.edgeDarken = UiStyle::Number(*it);
    else if (key == "highlight")
      look.highlight = UiStyle::Number(*it);
    else if (key == "shadowOffset")
      look.shadowOffset = UiStyle::Vec2(*it);
    else if (key == "shadowBlur")
      look.shadowBlur = UiStyle::Number(*it);
    else if (key == "shadowColor")
      look.shadowColor = UiStyle::Colour(resources, *it);
    else
      throw BindError("image look \"" + j.get<std::string>() + "\": unknown key " + key);
  }
  out = look;
}

}  // namespace engine
