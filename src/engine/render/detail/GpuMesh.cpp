#include "engine/render/detail/GpuMesh.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/geometry/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/detail/Gl.h"

namespace engine {

struct GpuMesh::Vertex {
  float position[3];
  uint8_t color[4];
  int8_t normal[4];  // the face's, when uploaded with face normals; zero otherwise
};

namespace {

uint8_t Byte(float v) {
  return static_cast<uint8_t>(v <= 0.f ? 0 : v >= 1.f ? 255 : v * 255.f + 0.5f);
}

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
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kModel + i);
    glVertexAttribDivisor(kModel + i, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Store(const std::vector<Vertex>& shared, const std::vector<uint32_t>& indices, bool faceNormals) {
  const std::vector<Vertex>* vertices = &shared;
  const std::vector<uint32_t>* order = &indices;
  std::vector<Vertex> split;
  std::vector<uint32_t> splitOrder;
  if (faceNormals) {
    // Each corner keeps its vertex when every face around it has the same normal (a box's
    // side, a flat roof); where faces of different normals meet, each gets a copy of its own.
    std::unordered_map<uint64_t, uint32_t> copies;
    split.reserve(indices.size());
    splitOrder.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const auto corner = [&](int k) { return glm::make_vec3(shared[indices[t + k]].position); };
      const glm::vec3 a = corner(0), b = corner(1), c = corner(2);
      const glm::vec3 cross = glm::cross(b - a, c - a);
      const float length = glm::length(cross);
      const glm::vec3 n = length > 0.f ? cross / length : glm::vec3(0.f, 1.f, 0.f);
      const int8_t q[3] = {SignedByte(n.x), SignedByte(n.y), SignedByte(n.z)};
      const uint64_t normalKey = (uint64_t{static_cast<uint8_t>(q[0])} << 16) |
                                 (uint64_t{static_cast<uint8_t>(q[1])} << 8) | static_cast<uint8_t>(q[2]);
      for (int k = 0; k < 3; ++k) {
        const uint32_t source = indices[t + k];
        const auto [it, inserted] =
            copies.try_emplace((uint64_t{source} << 24) | normalKey, static_cast<uint32_t>(split.size()));
        if (inserted) {
          Vertex v = shared[source];
          v.normal[0] = q[0], v.normal[1] = q[1], v.normal[2] = q[2];
          split.push_back(v);
        }
        splitOrder.push_back(it->second);
      }
    }
    vertices = &split;
    order = &splitOrder;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(Vertex)), vertices->data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order->size() * sizeof(uint32_t)), order->data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(order->size());
}

void GpuMesh::Upload(const MeshData& mesh, bool faceNormals) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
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
