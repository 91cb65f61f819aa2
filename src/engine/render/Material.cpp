/*
 * Reads a material from its JSON object, strictly: a wrong type, a negative tile size or an
 * unknown key throws a ContentError naming the file, and keys left out keep the struct's defaults.
 */
#include "engine/render/Material.h"

#include "engine/content/ContentError.h"

namespace engine {

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& path) {
  auto m = std::make_shared<Material>();
  // "Materials/Grass" gives "Grass". Without a slash, npos + 1 wraps to 0 and the whole path is
  // the name.
  m->name = path.substr(path.find_last_of('/') + 1);
  const std::string file = "content/" + path + ".json";
  if (!j.is_object()) throw ContentError(file + ": expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "color") {
      const auto& c = *it;
      if (!c.is_array() || (c.size() != 3 && c.size() != 4))
        throw ContentError(file + ": color: expected an array of 3 or 4 numbers");
      // Three numbers leave alpha at its default of 1.
      for (size_t i = 0; i < c.size(); ++i) {
        if (!c[i].is_number()) throw ContentError(file + ": color: expected an array of 3 or 4 numbers");
        m->color[static_cast<int>(i)] = c[i].get<float>();
      }
    } else if (it.key() == "tiles") {
      if (!it->is_number() || it->get<float>() < 0.f)
        throw ContentError(file + ": tiles: expected a number of at least 0");
      m->tiles = it->get<float>();
    } else if (it.key() == "texture") {
      if (!it->is_string()) throw ContentError(file + ": texture: expected a text");
      m->texture = it->get<std::string>();
    } else {
      // Refusing unknown keys makes a misspelt one show up instead of being silently ignored.
      throw ContentError(file + ": " + it.key() + ": unknown key");
    }
  }
  return m;
}

}  // namespace engine
