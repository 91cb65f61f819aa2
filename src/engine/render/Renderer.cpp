#include "engine/render/Renderer.h"

#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleBursts.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuMesh.h"
#include "engine/render/detail/LabelTextures.h"
#include "engine/render/detail/MaterialTextures.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/ShadowMap.h"
#include "engine/render/detail/SpriteTextures.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;

void SetMatrix(GlProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(GlProgram& p, const char* name, const glm::vec3& v) {
  glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

struct CustomMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  std::unique_ptr<GpuMesh> gpu;
};

}  // namespace

struct Renderer::Impl {
  explicit Impl(Resources* resources)
      : meshes(resources),
        scene(shaders::kSceneVertex, shaders::kSceneFragment),
        depth(shaders::kDepthVertex, shaders::kDepthFragment),
        sky(shaders::kSkyVertex, shaders::kSkyFragment),
        label(shaders::kLabelVertex, shaders::kLabelFragment),
        shadowMap(kShadowMapSize),
        materialTextures(resources ? resources->root() : std::filesystem::path()) {
    meshes.onProblem = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    particles.SetShapes(&particleShapes);
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &labelVao);
    glGenBuffers(1, &labelBuffer);
    glBindVertexArray(labelVao);
    glBindBuffer(GL_ARRAY_BUFFER, labelBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
  }
  ~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &labelBuffer);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &labelVao);
  }

  GpuMesh* GpuFor(const DrawBatch& batch);
  void UploadInstances();
  void DrawShadows(const glm::mat4& lightViewProjection);
  void DrawSky(const glm::vec4& background);
  void DrawScene(const Camera& camera, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                 float shadowSpan, const Lighting& lighting);
  void DrawSprites(const Camera& camera, const glm::mat4& viewProjection);
  void BeginQuads(const glm::mat4& viewProjection);
  void DrawLabels(const Camera& camera, const glm::mat4& viewProjection, uint64_t frame);
  // One textured quad through the label program (world-space corners from the bottom-left, counter-clockwise).
  void DrawQuad(const glm::vec3 (&corners)[4], const glm::vec4& uv, const glm::vec4& tint, unsigned int texture);
  void Draw(const DrawBatch& batch) {
    GpuMesh* gpu = GpuFor(batch);
    if (!gpu || batch.instances.empty()) return;
    gpu->DrawInstances(instanceBuffer, offsets[&batch], static_cast<int>(batch.instances.size()));
    ++stats.drawCalls;
    stats.triangles += gpu->triangleCount() * static_cast<int>(batch.instances.size());
  }

  MeshLibrary meshes;
  RenderList list;
  ParticleShapes particleShapes;
  ParticleBursts particles;
  GlProgram scene, depth, sky, label;
  ShadowMap shadowMap;
  LabelTextures labels;
  SpriteTextures spriteTextures;
  MaterialTextures materialTextures;
  std::map<const MeshData*, std::unique_ptr<GpuMesh>> libraryMeshes;
  std::map<const Mesh*, CustomMesh> customMeshes;
  std::map<const DrawBatch*, size_t> offsets;  // byte offset of each batch in the instance buffer
  std::vector<const DrawBatch*> opaque, transparent;
  unsigned int instanceBuffer = 0, emptyVao = 0, labelVao = 0, labelBuffer = 0;
  size_t instanceCapacity = 0;
  Stats stats;
};

GpuMesh* Renderer::Impl::GpuFor(const DrawBatch& batch) {
  if (batch.mesh) {
    auto& slot = libraryMeshes[batch.mesh];
    if (!slot) {
      slot = std::make_unique<GpuMesh>();
      slot->Upload(*batch.mesh);
    }
    return slot.get();
  }
  if (!batch.custom) return nullptr;
  CustomMesh& entry = customMeshes[batch.custom.get()];
  // A new mesh may reuse a dead one's address: compare the owner, not only the address.
  if (!entry.gpu || entry.source.lock() != batch.custom || entry.version != batch.custom->version) {
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
    entry.gpu->Upload(*batch.custom);
    entry.source = batch.custom;
    entry.version = batch.custom->version;
  }
  return entry.gpu.get();
}

void Renderer::Impl::UploadInstances() {
  opaque.clear();
  transparent.clear();
  offsets.clear();
  size_t bytes = 0;
  for (const DrawBatch* batch : list.batches()) {
    if (batch->instances.empty()) continue;
    (batch->transparent ? transparent : opaque).push_back(batch);
    offsets[batch] = bytes;
    bytes += batch->instances.size() * GpuMesh::kInstanceStride;
  }
  static_assert(sizeof(DrawInstance) == GpuMesh::kInstanceStride, "instances are copied as they lie in memory");
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A fresh store every frame, so the driver need not wait for last frame's draws.
  instanceCapacity = std::max(instanceCapacity, bytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  for (const auto& [batch, offset] : offsets)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(batch->instances.size() * sizeof(DrawInstance)), batch->instances.data());
}

void Renderer::Impl::DrawShadows(const glm::mat4& lightViewProjection) {
  shadowMap.BeginDepthPass();
  depth.Use();
  SetMatrix(depth, "uLightViewProjection", lightViewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Only the faces turned away from the sun: half the work, and lit faces cannot shadow themselves.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  for (const DrawBatch* batch : opaque)
    if (batch->castShadows) Draw(*batch);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::DrawSky(const glm::vec4& background) {
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky.Use();
  const glm::vec3 top(background);
  SetVec3(sky, "uTop", top);
  SetVec3(sky, "uBottom", glm::mix(top, glm::vec3(1.f), 0.45f));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::Impl::DrawScene(const Camera& camera, const glm::mat4& viewProjection,
                               const glm::mat4& lightViewProjection, float shadowSpan, const Lighting& lighting) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes face outward counter-clockwise; a mirroring view turns that clockwise on screen.
  glFrontFace(glm::determinant(glm::mat3(camera.viewMatrix())) < 0.f ? GL_CW : GL_CCW);
  scene.Use();
  SetMatrix(scene, "uViewProjection", viewProjection);
  SetMatrix(scene, "uLightViewProjection", lightViewProjection);
  SetVec3(scene, "uToEye", -camera.transform().forward());
  SetVec3(scene, "uEyePosition", camera.transform().position());
  glUniform1i(scene.Uniform("uOrthographic"), camera.orthographic ? 1 : 0);
  SetVec3(scene, "uToSun", glm::normalize(lighting.toSun));
  SetVec3(scene, "uSunColor", lighting.sunColor);
  SetVec3(scene, "uSkyAmbient", lighting.skyAmbient);
  SetVec3(scene, "uGroundAmbient", lighting.groundAmbient);
  glUniform1f(scene.Uniform("uShadowStrength"), lighting.shadowStrength);
  glUniform1f(scene.Uniform("uShadowTexel"), 1.f / static_cast<float>(shadowMap.size()));
  glUniform1f(scene.Uniform("uShadowWorldTexel"), shadowSpan / static_cast<float>(shadowMap.size()));
  glUniform1f(scene.Uniform("uFloorY"), lighting.floorY);
  glUniform1f(scene.Uniform("uFloorFadeDepth"), std::max(lighting.floorFadeDepth, 0.01f));
  glUniform4f(scene.Uniform("uFloorArea"), lighting.floorArea.x, lighting.floorArea.y, lighting.floorArea.z,
              lighting.floorArea.w);
  SetVec3(scene, "uFloorFadeColor", lighting.floorFadeColor);
  glUniform1i(scene.Uniform("uTexture"), 0);
  glUniform1i(scene.Uniform("uShadowMap"), 1);
  shadowMap.BindTexture(1);
  auto drawAll = [&](const std::vector<const DrawBatch*>& batches) {
    for (const DrawBatch* batch : batches) {
      const unsigned int texture = batch->texture.empty() ? 0 : materialTextures.Get(batch->texture);
      glUniform1i(scene.Uniform("uHasTexture"), texture ? 1 : 0);
      glUniform1f(scene.Uniform("uTiles"), batch->tiles);
      glUniform1i(scene.Uniform("uUnlit"), batch->unlit ? 1 : 0);
      if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
      }
      Draw(*batch);
    }
  };
  glDisable(GL_BLEND);
  drawAll(opaque);
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawAll(transparent);
    glDepthMask(GL_TRUE);
  }
}

void Renderer::Impl::DrawQuad(const glm::vec3 (&corners)[4], const glm::vec4& uv, const glm::vec4& tint,
                              unsigned int texture) {
  // uv: u and v at the bottom-left corner, then at the top-right one.
  const float uvs[4][2] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  float vertices[6 * 5];
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    const glm::vec3& p = corners[order[i]];
    const float v[5] = {p.x, p.y, p.z, uvs[order[i]][0], uvs[order[i]][1]};
    std::memcpy(vertices + i * 5, v, sizeof v);
  }
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
  glUniform4fv(label.Uniform("uTint"), 1, glm::value_ptr(tint));
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats.drawCalls;
}

// Blended, two-sided textured quads through the label program: labels and sprites.
void Renderer::Impl::BeginQuads(const glm::mat4& viewProjection) {
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  label.Use();
  SetMatrix(label, "uViewProjection", viewProjection);
  glUniform1i(label.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(labelVao);
  glBindBuffer(GL_ARRAY_BUFFER, labelBuffer);
}

void Renderer::Impl::DrawSprites(const Camera& camera, const glm::mat4& viewProjection) {
  spriteTextures.DropUnused();
  if (list.sprites().empty()) return;
  // After the labels: a cheer covers the score that set it off. Behind a building a
  // sprite is hidden, but it never hides what is drawn after it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  BeginQuads(viewProjection);
  for (const SpriteRenderer* s : list.sprites()) {
    const Sprite& sprite = *s->sprite;
    const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    const glm::vec4 r = sprite.rect;
    // Picture rows run from the top, so the quad's bottom samples the sprite's last row.
    const glm::vec4 uv{r.x / tw, (r.y + r.w) / th, (r.x + r.z) / tw, r.y / th};
    const auto c = s->WorldCorners(camera.transform());
    const glm::vec3 corners[4] = {c[0], c[1], c[2], c[3]};
    DrawQuad(corners, uv, s->color, spriteTextures.Get(sprite.texture));
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::Impl::DrawLabels(const Camera& camera, const glm::mat4& viewProjection, uint64_t frame) {
  labels.DropUnused(frame);
  if (list.labels().empty() || !labels.ready()) return;
  // Always on top: a score label must never hide behind what it is about.
  glDisable(GL_DEPTH_TEST);
  BeginQuads(viewProjection);
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  for (const Label& l : list.labels()) {
    const LabelTextures::Texture* texture = labels.Get(l.text, frame);
    if (!texture) continue;
    const float h = l.size * static_cast<float>(texture->height) / texture->letterHeight;
    const float w = h * static_cast<float>(texture->width) / static_cast<float>(texture->height);
    const glm::vec3 x = right * (w * 0.5f), y = up * (h * 0.5f);
    const glm::vec3 corners[4] = {l.position - x - y, l.position + x - y, l.position + x + y, l.position - x + y};
    DrawQuad(corners, {0.f, 1.f, 1.f, 0.f}, l.color, texture->id);
  }
}

Renderer::Renderer(Resources* resources) : impl_(std::make_unique<Impl>(resources)) {}
Renderer::~Renderer() = default;

ParticleShapes& Renderer::particleShapes() {
  return impl_->particleShapes;
}

void Renderer::SetProblemReporter(std::function<void(const std::string&)> report) {
  impl_->meshes.onProblem = std::move(report);
}

const Renderer::Stats& Renderer::lastFrame() const {
  return impl_->stats;
}

void Renderer::Render(World& world, int widthPx, int heightPx) {
  Impl& r = *impl_;
  r.stats = {};
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

  r.list.Collect(world, r.meshes);
  const double now = world.time().time;
  r.particles.Update(r.list.particleSystems(), now);
  if (r.particles.burstCount() > 0)
    if (const MeshData* cube = r.meshes.Find("Box"))
      r.particles.AppendInstances(now, r.list.EffectBatch(cube).instances);
  r.stats.instances = r.list.instanceCount();
  r.UploadInstances();

  const Camera* camera = r.list.camera();
  glm::mat4 lightViewProjection(1.f);
  float shadowSpan = 1.f;
  glm::vec3 lo, hi;
  if (camera && r.list.CasterBounds(lo, hi)) {
    lightViewProjection = ShadowMap::LightViewProjection(lighting.toSun, lo, hi, &shadowSpan);
    r.DrawShadows(lightViewProjection);
  } else {
    r.shadowMap.BeginDepthPass();  // cleared: nothing is in shadow
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, widthPx, heightPx);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  r.DrawSky(camera ? camera->backgroundColor : glm::vec4(0.55f, 0.78f, 0.95f, 1.f));
  if (camera) {
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    r.DrawScene(*camera, viewProjection, lightViewProjection, shadowSpan, lighting);
    r.DrawLabels(*camera, viewProjection, world.time().frameCount);
    r.DrawSprites(*camera, viewProjection);
  }
  // The state an interface pass expects.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::erase_if(r.customMeshes, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
