/*
 * Reads an image look from content by handing UiStyle::ReadLook a callback that stores a value by
 * its key. The values gather in a local look that is copied out last, so an exception leaves the
 * target as it was and keys not given keep the struct's defaults.
 */
#include "engine/ui/ImageLook.h"

#include "engine/ui/UiStyle.h"

namespace engine {

void FieldCodec<ImageLook>::Decode(const nlohmann::json& j, ImageLook& out, BindContext& ctx) {
  Resources& resources = ctx.resources();
  ImageLook look;
  UiStyle::ReadLook(resources, j, "images", "image look", [&](const std::string& key, const nlohmann::json& v) {
    if (key == "cornerRadius")
      look.cornerRadius = UiStyle::Number(v);
    else if (key == "outlineWidth")
      look.outlineWidth = UiStyle::Number(v);
    else if (key == "outlineColor")
      look.outlineColor = UiStyle::Colour(resources, v);
    else if (key == "edgeHeight")
      look.edgeHeight = UiStyle::Number(v);
    else if (key == "edgeDarken")
      look.edgeDarken = UiStyle::Number(v);
    else if (key == "highlight")
      look.highlight = UiStyle::Number(v);
    else
      return UiStyle::ReadShadow(resources, key, v, look);
    // Reached by the six keys named above; for other keys ReadShadow's result is returned instead.
    return true;
  });
  out = look;
}

}  // namespace engine
