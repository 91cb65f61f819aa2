/*
 * Packs meshes into one compact vertex format and draws many placements of each with a single
 * call. Both Upload overloads convert their input to Vertex and pass it to Store, which lays the
 * corners out anew when face normals are wanted and fills the buffers. The vertex array made in
 * the constructor remembers the per-vertex attributes and the index buffer, while DrawInstances
 * points the per-instance attributes into the caller's buffer on every draw.
 */
#include "engine/render/detail/GpuMesh.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/render/FlatCorners.h"
#include "engine/render/MeshData.h"
#include "engine/render/detail/Gl.h"

namespace engine {

// The attribute pointers set in the constructor follow this layout, so a change of field type or
// component count must be made there too.
struct GpuMesh::Vertex {
  float position[3];
  uint8_t color[4];
  int8_t normal[4];  // the face's, when uploaded with face normals; zero otherwise
};

namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(v <= 0.f ? 0 : v >= 1.f ? 255 : v * 255.f + 0.5f);
}

// Scales by 127, not 128, so 1 and -1 map to 127 and -127 and both fit.
int8_t SignedByte(float v) {
  return static_cast<int8_t>(std::lround(glm::clamp(v, -1.f, 1.f) * 127.f));
}

// Attribute slots shared with the shaders.
constexpr GLuint kPosition = 0, kColor = 1, kModel = 2, kTint = 6, kNormal = 7;

}  // namespace

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  // Four matrix columns in slots 2 to 5 and the tint in slot 6, each advancing once per instance.
  // Their pointers are left to DrawInstances, since the instance buffer is known only there.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kModel + i);
    glVertexAttribDivisor(kModel + i, 1);
  }
  // The index buffer binding belongs to the bound vertex array, so this must come before the array
  // is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

// Replaces the whole contents of both buffers, so a mesh can be uploaded again. The pointers
// choose between the caller's data and the local copies, which must outlive the glBufferData
// calls.
void GpuMesh::Store(const std::vector<Vertex>& shared, const std::vector<uint32_t>& indices, bool faceNormals) {
  const std::vector<Vertex>* vertices = &shared;
  const std::vector<uint32_t>* order = &indices;
  std::vector<Vertex> laidOut;
  std::vector<uint32_t> laidOutOrder;
  if (faceNormals) {
    std::vector<glm::vec3> positions(shared.size());
    for (size_t i = 0; i < shared.size(); ++i) positions[i] = glm::make_vec3(shared[i].position);
    FlatCorners layout = FlatCorners::From(positions, indices);
    laidOut.resize(layout.source.size());
    for (size_t i = 0; i < laidOut.size(); ++i) {
      // source[i] names the shared vertex that corner i is copied from; position and colour come
      // along, and only the normal is new.
      laidOut[i] = shared[layout.source[i]];
      const glm::vec3 n = layout.normal[i];
      laidOut[i].normal[0] = SignedByte(n.x), laidOut[i].normal[1] = SignedByte(n.y),
      laidOut[i].normal[2] = SignedByte(n.z);
    }
    laidOutOrder = std::move(layout.indices);
    vertices = &laidOut;
    order = &laidOutOrder;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(Vertex)), vertices->data(),
               GL_STATIC_DRAW);
  // Reaches indexBuffer_ through the vertex array bound above, without binding it again.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order->size() * sizeof(uint32_t)), order->data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(order->size());
}

void GpuMesh::Upload(const MeshData& mesh, bool faceNormals) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    // Vertices beyond the end of the colours become opaque white; alpha 1 makes the shaders take
    // the tint alone.
    const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.f);
    vertices[i] = {{p.x, p.y, p.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {0, 0, 0, 0}};
  }
  Store(vertices, mesh.indices, faceNormals);
}

void GpuMesh::Upload(const Mesh& mesh, bool faceNormals) {
  std::vector<Vertex> vertices(mesh.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& p = mesh.vertices[i];
    vertices[i] = {{p.x, p.y, p.z}, {255, 255, 255, 255}, {0, 0, 0, 0}};
  }
  Store(vertices, mesh.indices, faceNormals);
}

// An instance is 80 bytes: matrix columns at 0, 16, 32 and 48, the tint at 64. To start at the
// third instance, firstByte is 160. The vertex array stays bound afterwards.
void GpuMesh::DrawInstances(unsigned int instanceBuffer, size_t firstByte, int count) const {
  if (count <= 0 || indexCount_ == 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(firstByte + i * 4 * sizeof(float)));
  glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<void*>(firstByte + 16 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
