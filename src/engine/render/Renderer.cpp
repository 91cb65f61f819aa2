#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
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

void SetMatrix(GlProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(GlProgram& p, const char* name, const glm::vec3& v) {
  glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

// How far a soft shadow's edge reaches across the ground, in world units: what 2.2 texels of
// a 2048 map over a whole level's casters (about 100 units) came to.
constexpr float kSoftShadowReach = 0.1f;

// The scene's fragment program with its shadow taps fixed, so the tap loop unrolls.
std::string SceneFragmentSource(int taps) {
  const int n = taps >= 8 ? 8 : taps >= 4 ? 4 : 1;
  return std::string("#version 330 core\n#define SHADOW_TAPS ") + std::to_string(n) + shaders::kSceneFragment;
}

// One stage of the vertex-lit programs, for what lies flat on the floor or for the rest.
std::string VertexLitSource(const char* body, bool floor) {
  return std::string("#version 330 core\n") + (floor ? "#define FLOOR 1\n" : "") + body;
}

// A slab whose top is the floor (the ground, paint, a mat): its shadows can be read from the
// floor's coverage, which holds every caster above the floor.
bool OnFloor(const CentredBox& world, float floorY) {
  return world.half.y <= 0.25f && std::abs(world.centre.y + world.half.y - floorY) < 0.05f;
}

struct CustomMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  std::unique_ptr<GpuMesh> gpu;
};

}  // namespace

// Where one batch's instances lie in the instance buffer, for each pass that draws it.
struct BatchRanges {
  size_t sceneOffset = 0;  // those the camera may see
  int sceneCount = 0;
  bool onFloor = false;     // every instance lies flat on the floor
  size_t shadowOffset = 0;  // those that cast the shadow of their own mesh
  int shadowCount = 0;
};

struct Renderer::Impl {
  Impl(Resources* resources, const RenderQuality& quality)
      : quality(quality),
        meshes(resources),
        scene(shaders::kSceneVertex, SceneFragmentSource(quality.shadowTaps).c_str()),
        depth(shaders::kDepthVertex, shaders::kDepthFragment),
        flat(shaders::kFlatVertex, shaders::kFlatFragment),
        sky(shaders::kSkyVertex, shaders::kSkyFragment),
        label(shaders::kLabelVertex, shaders::kLabelFragment),
        shadowMap(quality.shadowMapSize, quality.vertexLighting),
        materialTextures(resources ? resources->root() : std::filesystem::path()) {
    meshes.onProblem = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (quality.vertexLighting) {
      const std::string vertex = VertexLitSource(shaders::kVertexLitVertex, false),
                        fragment = VertexLitSource(shaders::kVertexLitFragment, false),
                        floorVertex = VertexLitSource(shaders::kVertexLitVertex, true),
                        floorFragment = VertexLitSource(shaders::kVertexLitFragment, true);
      vertexLit = std::make_unique<GlProgram>(vertex.c_str(), fragment.c_str());
      vertexLitFloor = std::make_unique<GlProgram>(floorVertex.c_str(), floorFragment.c_str());
      floorCoverage = std::make_unique<GlProgram>(shaders::kFloorCoverageVertex, shaders::kFloorCoverageFragment);
    }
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

  // The batch's mesh as this quality draws it, or (`welded`) as stored, for the bare draw.
  GpuMesh* GpuFor(const DrawBatch& batch, bool welded = false);
  // Sets what every lit program reads the same way.
  void SetLight(GlProgram& p, const Camera& camera, const glm::mat4& viewProjection,
                const glm::mat4& lightViewProjection, float shadowSpan, const Lighting& lighting);
  // Whether the shadow map still holds what this frame's casters would draw into it.
  bool ShadowsUnchanged(const glm::mat4& lightViewProjection, float floorY);
  const CentredBox& LocalBox(const MeshData* mesh);
  float Reach(const DrawBatch* batch);  // the widest of its instances across the ground
  // Sorts this frame's instances into the passes (culled by `view` when given) and uploads them.
  void UploadInstances(const Frustum* view, float floorY);
  void DrawShadows(const glm::mat4& lightViewProjection, float floorY);
  void DrawSky(const glm::vec4& background);
  void DrawScene(const Camera& camera, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                 float shadowSpan, const Lighting& lighting, const glm::vec4& background);
  void DrawSprites(const Camera& camera, const glm::mat4& viewProjection);
  void BeginQuads(const glm::mat4& viewProjection);
  void DrawLabels(const Camera& camera, const glm::mat4& viewProjection, uint64_t frame);
  // One textured quad through the label program (world-space corners from the bottom-left, counter-clockwise).
  void DrawQuad(const glm::vec3 (&corners)[4], const glm::vec4& uv, const glm::vec4& tint, unsigned int texture);
  void Draw(const DrawBatch& batch, size_t offset, int count, bool welded = false) {
    GpuMesh* gpu = GpuFor(batch, welded);
    if (!gpu || count <= 0) return;
    gpu->DrawInstances(instanceBuffer, offset, count);
    ++stats.drawCalls;
    stats.triangles += gpu->triangleCount() * count;
  }
  void DrawVisible(const DrawBatch& batch, bool welded = false) {
    const BatchRanges& r = ranges[&batch];
    Draw(batch, r.sceneOffset, r.sceneCount, welded);
  }

  RenderQuality quality;
  MeshLibrary meshes;
  RenderList list;
  ParticleShapes particleShapes;
  ParticleBursts particles;
  // Made when first drawn with: the per-pixel program (every batch's, or with quality.vertexLighting
  // only textured ones), the shadow pass's where the floor's coverage does not replace it, the bare draw's.
  LazyGlProgram scene, depth, flat;
  GlProgram sky, label;
  std::unique_ptr<GlProgram> vertexLit, vertexLitFloor, floorCoverage;  // with quality.vertexLighting
  ShadowMap shadowMap;
  LabelTextures labels;
  SpriteTextures spriteTextures;
  MaterialTextures materialTextures;
  std::map<const MeshData*, std::unique_ptr<GpuMesh>> libraryMeshes, weldedLibraryMeshes;
  std::map<const Mesh*, CustomMesh> customMeshes, weldedCustomMeshes;
  std::map<const DrawBatch*, BatchRanges> ranges;
  std::map<const MeshData*, CentredBox> localBoxes;
  std::vector<DrawInstance> staging;     // this frame's instances, pass by pass, as uploaded
  std::vector<DrawInstance> boxCasters;  // small casters, as boxes of their size
  size_t boxCastersOffset = 0;
  std::vector<const DrawBatch*> opaque, transparent;
  glm::vec3 casterMin{0.f}, casterMax{-1.f};  // the box the shadow map covers; empty when min > max
  // What the shadow map was last drawn from (the light's view, the floor, each caster batch's
  // mesh and instances), and what this frame's would be.
  std::vector<unsigned char> drawnShadowKey, shadowKey;
  bool shadowsDrawn = false;
  unsigned int instanceBuffer = 0, emptyVao = 0, labelVao = 0, labelBuffer = 0;
  size_t instanceCapacity = 0;
  Stats stats;
};

GpuMesh* Renderer::Impl::GpuFor(const DrawBatch& batch, bool welded) {
  // Face normals only for the vertex-lit picture; the bare draw keeps the meshes as they are.
  const bool faceNormals = quality.vertexLighting && !welded;
  if (batch.mesh) {
    auto& slot = (faceNormals || !quality.vertexLighting ? libraryMeshes : weldedLibraryMeshes)[batch.mesh];
    if (!slot) {
      slot = std::make_unique<GpuMesh>();
      // The bare draw keeps every mesh whole: it is the floor the picture is measured against.
      slot->Upload(quality.coarseSmallParts && !welded ? *meshes.Coarse(batch.mesh) : *batch.mesh, faceNormals);
    }
    return slot.get();
  }
  if (!batch.custom) return nullptr;
  CustomMesh& entry = (faceNormals || !quality.vertexLighting ? customMeshes : weldedCustomMeshes)[batch.custom.get()];
  // A new mesh may reuse a dead one's address: compare the owner, not only the address.
  if (!entry.gpu || entry.source.lock() != batch.custom || entry.version != batch.custom->version) {
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
    entry.gpu->Upload(*batch.custom, faceNormals);
    entry.source = batch.custom;
    entry.version = batch.custom->version;
  }
  return entry.gpu.get();
}

const CentredBox& Renderer::Impl::LocalBox(const MeshData* mesh) {
  auto [it, inserted] = localBoxes.try_emplace(mesh);
  if (inserted) {
    glm::vec3 lo, hi;
    mesh->Bounds(lo, hi);
    it->second = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  return it->second;
}

float Renderer::Impl::Reach(const DrawBatch* batch) {
  if (!batch->mesh) return std::numeric_limits<float>::max();
  const CentredBox& local = LocalBox(batch->mesh);
  float reach = 0.f;
  for (const DrawInstance& instance : batch->instances) {
    const CentredBox world = TransformBox(instance.model, local.centre - local.half, local.centre + local.half);
    reach = std::max({reach, world.half.x, world.half.z});
  }
  return reach;
}

void Renderer::Impl::UploadInstances(const Frustum* view, float floorY) {
  opaque.clear();
  transparent.clear();
  ranges.clear();
  staging.clear();
  boxCasters.clear();
  casterMin = glm::vec3(std::numeric_limits<float>::max());
  casterMax = -casterMin;
  static_assert(sizeof(DrawInstance) == GpuMesh::kInstanceStride, "instances are copied as they lie in memory");
  const float boxBelow = quality.boxShadowBelow;
  for (const DrawBatch* batch : list.batches()) {
    if (batch->instances.empty()) continue;
    (batch->transparent ? transparent : opaque).push_back(batch);
    BatchRanges& r = ranges[batch];
    r.sceneOffset = staging.size() * sizeof(DrawInstance);
    // Run-time meshes (the ground with its opening) have no cached box: always drawn.
    const CentredBox* local = batch->mesh ? &LocalBox(batch->mesh) : nullptr;
    if (quality.vertexLighting) {
      CentredBox box;
      if (local) {
        box = *local;
      } else if (batch->custom && !batch->custom->vertices.empty()) {
        glm::vec3 lo(std::numeric_limits<float>::max()), hi = -lo;
        for (const glm::vec3& v : batch->custom->vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
        box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
      }
      r.onFloor = std::all_of(batch->instances.begin(), batch->instances.end(), [&](const DrawInstance& instance) {
        return OnFloor(TransformBox(instance.model, box.centre - box.half, box.centre + box.half), floorY);
      });
    }
    for (const DrawInstance& instance : batch->instances)
      if (!view || !local ||
          view->Touches(TransformBox(instance.model, local->centre - local->half, local->centre + local->half)))
        staging.push_back(instance);
    r.sceneCount = static_cast<int>(staging.size() - r.sceneOffset / sizeof(DrawInstance));
    if (batch->transparent || !batch->castShadows) continue;
    // Shadows fall from outside the view too: casters are not culled with the camera's test.
    r.shadowOffset = staging.size() * sizeof(DrawInstance);
    for (const DrawInstance& instance : batch->instances) {
      if (!local) continue;  // run-time meshes cast none
      const CentredBox world = TransformBox(instance.model, local->centre - local->half, local->centre + local->half);
      if (view && quality.fitShadowsToView) {
        // Its shadow reaches about as far across the ground as it is tall.
        CentredBox reach = world;
        reach.half += glm::vec3(world.half.y * 2.f, 0.f, world.half.y * 2.f);
        if (!view->Touches(reach)) continue;
      }
      casterMin = glm::min(casterMin, world.centre - world.half);
      casterMax = glm::max(casterMax, world.centre + world.half);
      if (std::max({world.half.x, world.half.y, world.half.z}) * 2.f < boxBelow) {
        const glm::mat4 box = glm::scale(glm::translate(instance.model, local->centre), local->half * 2.f);
        boxCasters.push_back({box, instance.color});
      } else {
        staging.push_back(instance);
      }
    }
    r.shadowCount = static_cast<int>(staging.size() - r.shadowOffset / sizeof(DrawInstance));
  }
  // Small things first, the ground and walls last: the depth test then spares most of the
  // covered ground its shading, which is what a software rasteriser pays for.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [&](const DrawBatch* a, const DrawBatch* b) { return Reach(a) < Reach(b); });
  boxCastersOffset = staging.size() * sizeof(DrawInstance);
  staging.insert(staging.end(), boxCasters.begin(), boxCasters.end());
  const size_t bytes = staging.size() * sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A fresh store every frame, so the driver need not wait for last frame's draws.
  instanceCapacity = std::max(instanceCapacity, bytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging.data());
}

bool Renderer::Impl::ShadowsUnchanged(const glm::mat4& lightViewProjection, float floorY) {
  shadowKey.clear();
  auto add = [&](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    shadowKey.insert(shadowKey.end(), p, p + bytes);
  };
  add(&lightViewProjection, sizeof lightViewProjection);
  add(&floorY, sizeof floorY);
  for (const DrawBatch* batch : opaque) {
    const BatchRanges& r = ranges[batch];
    if (r.shadowCount <= 0) continue;
    add(&batch->mesh, sizeof batch->mesh);
    add(&r.shadowCount, sizeof r.shadowCount);
    add(reinterpret_cast<const unsigned char*>(staging.data()) + r.shadowOffset, r.shadowCount * sizeof(DrawInstance));
  }
  add(boxCasters.data(), boxCasters.size() * sizeof(DrawInstance));
  const bool same = shadowsDrawn && shadowKey == drawnShadowKey;
  std::swap(shadowKey, drawnShadowKey);  // the buffers trade places: neither frees its storage
  shadowsDrawn = true;
  return same;
}

void Renderer::Impl::DrawShadows(const glm::mat4& lightViewProjection, float floorY) {
  shadowMap.BeginDepthPass();
  GlProgram& program = floorCoverage ? *floorCoverage : depth.get();
  program.Use();
  SetMatrix(program, "uLightViewProjection", lightViewProjection);
  if (floorCoverage) glUniform1f(program.Uniform("uFloorY"), floorY);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Only the faces turned away from the sun: half the work, and lit faces cannot shadow themselves.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  for (const DrawBatch* batch : opaque) {
    const BatchRanges& r = ranges[batch];
    Draw(*batch, r.shadowOffset, r.shadowCount);
  }
  if (!boxCasters.empty())
    if (const MeshData* box = meshes.Find("Box")) {
      DrawBatch proxy;
      proxy.mesh = box;
      Draw(proxy, boxCastersOffset, static_cast<int>(boxCasters.size()));
    }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::DrawSky(const glm::vec4& background) {
  // Behind everything: drawn after the opaque pass at the far plane, it shades only what shows.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky.Use();
  const glm::vec3 top(background);
  SetVec3(sky, "uTop", top);
  SetVec3(sky, "uBottom", glm::mix(top, glm::vec3(1.f), 0.45f));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::SetLight(GlProgram& p, const Camera& camera, const glm::mat4& viewProjection,
                              const glm::mat4& lightViewProjection, float shadowSpan, const Lighting& lighting) {
  p.Use();
  SetMatrix(p, "uViewProjection", viewProjection);
  SetMatrix(p, "uLightViewProjection", lightViewProjection);
  SetVec3(p, "uToEye", -camera.transform().forward());
  SetVec3(p, "uEyePosition", camera.transform().position());
  glUniform1i(p.Uniform("uOrthographic"), camera.orthographic ? 1 : 0);
  SetVec3(p, "uToSun", glm::normalize(lighting.toSun));
  SetVec3(p, "uSunColor", lighting.sunColor);
  SetVec3(p, "uSkyAmbient", lighting.skyAmbient);
  SetVec3(p, "uGroundAmbient", lighting.groundAmbient);
  glUniform1f(p.Uniform("uShadowStrength"), lighting.shadowStrength);
  // The taps reach 2.2 texels; a map fitted to the view has small texels, so there they reach
  // at least as far across the ground as a whole-scene map's do, and shadows stay as soft.
  const float texel = 1.f / static_cast<float>(shadowMap.size());
  const float spread =
      quality.fitShadowsToView ? std::max(2.2f * texel, kSoftShadowReach / std::max(shadowSpan, 1e-3f)) : 2.2f * texel;
  glUniform1f(p.Uniform("uShadowSpread"), spread);
  glUniform1f(p.Uniform("uShadowWorldTexel"), shadowSpan / static_cast<float>(shadowMap.size()));
  glUniform1f(p.Uniform("uFloorY"), lighting.floorY);
  glUniform1f(p.Uniform("uFloorFadeDepth"), std::max(lighting.floorFadeDepth, 0.01f));
  glUniform4f(p.Uniform("uFloorArea"), lighting.floorArea.x, lighting.floorArea.y, lighting.floorArea.z,
              lighting.floorArea.w);
  SetVec3(p, "uFloorFadeColor", lighting.floorFadeColor);
  glUniform1i(p.Uniform("uTexture"), 0);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  glUniform1i(p.Uniform("uFloorShadow"), 2);
}

void Renderer::Impl::DrawScene(const Camera& camera, const glm::mat4& viewProjection,
                               const glm::mat4& lightViewProjection, float shadowSpan, const Lighting& lighting,
                               const glm::vec4& background) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes face outward counter-clockwise; a mirroring view turns that clockwise on screen.
  glFrontFace(glm::determinant(glm::mat3(camera.viewMatrix())) < 0.f ? GL_CW : GL_CCW);
  for (GlProgram* p : {scene.made() ? &scene.get() : nullptr, vertexLit.get(), vertexLitFloor.get()})
    if (p) SetLight(*p, camera, viewProjection, lightViewProjection, shadowSpan, lighting);
  // The per-pixel program is made when a batch first needs it, and lit for the frame then.
  auto perPixel = [&]() -> GlProgram& {
    if (!scene.made()) SetLight(scene.get(), camera, viewProjection, lightViewProjection, shadowSpan, lighting);
    return scene.get();
  };
  shadowMap.BindTexture(1);
  if (vertexLit) shadowMap.BindCoverage(2);
  GlProgram* current = nullptr;
  auto drawAll = [&](const std::vector<const DrawBatch*>& batches) {
    for (const DrawBatch* batch : batches) {
      const unsigned int texture = batch->texture.empty() ? 0 : materialTextures.Get(batch->texture);
      // Textures are projected per pixel: a textured batch keeps the per-pixel program.
      GlProgram& program = !vertexLit || texture ? perPixel() : ranges[batch].onFloor ? *vertexLitFloor : *vertexLit;
      if (&program != current) program.Use();
      current = &program;
      glUniform1i(program.Uniform("uHasTexture"), texture ? 1 : 0);
      glUniform1f(program.Uniform("uTiles"), batch->tiles);
      glUniform1i(program.Uniform("uUnlit"), batch->unlit ? 1 : 0);
      if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
      }
      DrawVisible(*batch);
    }
  };
  glDisable(GL_BLEND);
  drawAll(opaque);
  DrawSky(background);
  if (!transparent.empty()) {
    current = nullptr;
    glEnable(GL_CULL_FACE);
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

Renderer::Renderer(Resources* resources, const RenderQuality& quality)
    : impl_(std::make_unique<Impl>(resources, quality)) {}

const RenderQuality& Renderer::quality() const {
  return impl_->quality;
}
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
  world.PrepareToDraw();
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
  const Camera* camera = r.list.camera();
  const glm::mat4 viewProjection = camera ? camera->projectionMatrix() * camera->viewMatrix() : glm::mat4(1.f);
  const Frustum view(viewProjection);
  r.UploadInstances(camera ? &view : nullptr, lighting.floorY);

  glm::mat4 lightViewProjection(1.f);
  float shadowSpan = 1.f;
  const bool casters = camera && r.casterMin.x <= r.casterMax.x;
  if (casters)
    lightViewProjection = ShadowMap::LightViewProjection(lighting.toSun, r.casterMin, r.casterMax, &shadowSpan);
  // Most frames the casters stand still (sleeping props, a still view): the map is kept.
  if (!r.ShadowsUnchanged(lightViewProjection, lighting.floorY)) {
    if (casters)
      r.DrawShadows(lightViewProjection, lighting.floorY);
    else
      r.shadowMap.BeginDepthPass();  // cleared: nothing is in shadow
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, widthPx, heightPx);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!camera) r.DrawSky(glm::vec4(0.55f, 0.78f, 0.95f, 1.f));
  if (camera) {
    r.DrawScene(*camera, viewProjection, lightViewProjection, shadowSpan, lighting, camera->backgroundColor);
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
  for (auto* meshes : {&r.customMeshes, &r.weldedCustomMeshes})
    std::erase_if(*meshes, [](const auto& entry) { return entry.second.source.expired(); });
}

void Renderer::RenderBare(World& world, int widthPx, int heightPx) {
  world.PrepareToDraw();
  Impl& r = *impl_;
  r.stats = {};
  r.list.Collect(world, r.meshes);
  r.stats.instances = r.list.instanceCount();
  r.UploadInstances(nullptr, lighting.floorY);
  const Camera* camera = r.list.camera();
  glViewport(0, 0, widthPx, heightPx);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(glm::determinant(glm::mat3(camera->viewMatrix())) < 0.f ? GL_CW : GL_CCW);
  glDisable(GL_BLEND);
  GlProgram& flat = r.flat.get();
  flat.Use();
  SetMatrix(flat, "uViewProjection", camera->projectionMatrix() * camera->viewMatrix());
  for (const auto* batches : {&r.opaque, &r.transparent})
    for (const DrawBatch* batch : *batches) r.DrawVisible(*batch, /*welded=*/true);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine
