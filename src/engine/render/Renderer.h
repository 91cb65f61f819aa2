#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/ParticleShapes.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class World;
class Resources;

// The look of the light, the same for every scene.
struct Lighting {
  glm::vec3 toSun = glm::normalize(glm::vec3(-0.5f, 1.25f, -0.55f));
  glm::vec3 sunColor{0.56f, 0.53f, 0.47f};
  glm::vec3 skyAmbient{0.56f, 0.6f, 0.68f};     // light on faces turned up
  glm::vec3 groundAmbient{0.4f, 0.36f, 0.38f};  // light on faces turned down
  float shadowStrength = 0.8f;                  // share of the sunlight a shadow takes away
  float floorY = 0.f;                           // below it things fade into the dark (holes, pits)
  float floorFadeDepth = 0.9f;
  // Where the floor is (x and z, min then max): only under it do things fade, so a floor's
  // sides going down stay lit while what lies beneath shows nowhere but through its openings.
  glm::vec4 floorArea{-1e9f, -1e9f, 1e9f, 1e9f};
  glm::vec3 floorFadeColor{0.035f, 0.03f, 0.06f};
};

// Draws a world as its main camera sees it: a sky, every active mesh renderer
// (instanced: one draw call per mesh and pass), shadows from one sun, particle
// bursts, camera-facing text labels and world sprites. Knows nothing of any game.
// What lies wholly out of view is not drawn; how much the shadows and edges cost
// is the quality's say (see RenderQuality).
//
// Needs a current OpenGL 3.3 core context; draws into the framebuffer bound
// when Render is called and leaves it bound, with depth test and culling off
// and alpha blending on, ready for an interface pass on top.
class Renderer {
 public:
  // Throws std::runtime_error when the shaders do not build.
  explicit Renderer(Resources* resources, const RenderQuality& quality = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Both first let the world prepare what only the picture reads (World::PrepareToDraw).
  void Render(World& world, int widthPx, int heightPx);
  // The floor a frame's cost is measured against: one pass of the same meshes and
  // instances (none culled) in their flat colours, no sky, shadow, label or sprite.
  void RenderBare(World& world, int widthPx, int heightPx);
  const RenderQuality& quality() const;

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
  };
  const Stats& lastFrame() const;
  Lighting lighting;
  // The burst shapes particle systems name by kind; the program registers its own.
  ParticleShapes& particleShapes();
  // Where content problems go (a mesh that cannot be built); by default one plain line on stderr.
  void SetProblemReporter(std::function<void(const std::string&)> report);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
