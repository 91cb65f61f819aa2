#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct MeshData;
struct Mesh;

// One mesh in GPU memory, ready for instanced drawing: positions and colours
// per vertex, and placements and tints per instance from a shared instance
// buffer (a mat4 and a vec4 each, see kInstanceStride). Uploaded with face
// normals, every triangle's last corner carries the normal of its face (see
// FlatCorners), so light can be worked out per vertex and taken flat from that corner.
class GpuMesh {
 public:
  static constexpr size_t kInstanceStride = 20 * sizeof(float);

  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& mesh, bool faceNormals = false);
  // A run-time mesh: every vertex takes the material's colour.
  void Upload(const Mesh& mesh, bool faceNormals = false);
  // Draws `count` instances starting `firstByte` into the bound instance buffer.
  void DrawInstances(unsigned int instanceBuffer, size_t firstByte, int count) const;
  int triangleCount() const { return indexCount_ / 3; }

 private:
  struct Vertex;
  void Store(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, bool faceNormals);

  unsigned int vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
