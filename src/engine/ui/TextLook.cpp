#include "engine/ui/TextLook.h"

#include "engine/ui/UiStyle.h"

namespace engine {

void FieldCodec<TextLook>::Decode(const nlohmann::json& j, TextLook& out, BindContext& ctx) {
  Resources& resources = ctx.resources();
  TextLook look;
  UiStyle::ReadLook(resources, j, "texts", "text look", [&](const std::string& key, const nlohmann::json& v) {
    return UiStyle::ReadShadow(resources, key, v, look);
  });
  out = look;
}

}  // namespace engine
