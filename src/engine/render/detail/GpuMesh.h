#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

struct MeshData;
struct Mesh;

// One mesh in GPU memory, ready for instanced drawing: positions and colours
// per vertex, and placements and tints per instance from a shared instance
// buffer (a mat4 and a vec4 each, see kInstanceStride).
class GpuMesh {
 public:
  static constexpr size_t kInstanceStride = 20 * sizeof(float);

  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& mesh);
  void Upload(const Mesh& mesh);  // a run-time mesh: every vertex takes the material's colour
  // Draws `count` instances starting `firstByte` into the bound instance buffer.
  void DrawInstances(unsigned int instanceBuffer, size_t firstByte, int count) const;
  int triangleCount() const { return indexCount_ / 3; }

 private:
  void Store(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);

  unsigned int vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
