/*
 * Turns a JSON object into a shared outline, throwing a ContentError that names the content file
 * at the first thing that does not fit.
 */
#include "engine/physics2d/Outline2D.h"

#include "engine/content/ContentError.h"

namespace engine {

std::shared_ptr<Outline2D> Outline2D::FromJson(const nlohmann::json& j, const std::string& path) {
  const std::string file = "content/" + path + ".json";
  if (!j.is_object() || !j.contains("points") || !j["points"].is_array())
    throw ContentError(file + ": expected an object with a \"points\" array");
  auto outline = std::make_shared<Outline2D>();
  for (const auto& p : j["points"]) {
    // Integers count as numbers too, so [1, 2.5] is accepted and becomes (1.0, 2.5).
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      throw ContentError(file + ": points: expected [x, y] pairs");
    outline->points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  if (outline->points.size() < 3) throw ContentError(file + ": points: an outline needs at least 3 points");
  return outline;
}

}  // namespace engine
