/*
 * Reads a text look from content, key by key, into a local copy that replaces the target only once
 * everything was read, so an exception leaves the old look in place.
 */
#include "engine/ui/TextLook.h"

#include "engine/content/ContentError.h"
#include "engine/ui/UiStyle.h"

namespace engine {

void FieldCodec<TextLook>::Decode(const nlohmann::json& j, TextLook& out, BindContext& ctx) {
  Resources& resources = ctx.resources();
  TextLook look;
  UiStyle::ReadLook(resources, j, "texts", "text look", [&](const std::string& key, const nlohmann::json& v) {
    if (key != "font") return UiStyle::ReadShadow(resources, key, v, look);
    // A value that is not a string equals neither name, so it is refused here too.
    if (v != "display" && v != "body") throw BindError("font: expected \"display\" or \"body\"");
    look.display = v == "display";
    return true;
  });
  out = look;
}

}  // namespace engine
