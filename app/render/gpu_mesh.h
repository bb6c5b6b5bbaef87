#pragma once

#include <cstdint>
#include <vector>

#include "app/render/gl.h"
#include "app/render/instance_data.h"
#include "app/render/mesh_data.h"

namespace bl::app {

// Vertex attribute locations shared by every lit shader.
namespace attrib {
inline constexpr GLuint position = 0;
inline constexpr GLuint normal = 1;
inline constexpr GLuint color = 2;
inline constexpr GLuint emission = 3;
inline constexpr GLuint surface = 4;
inline constexpr GLuint model = 5;  // four columns: 5..8
}  // namespace attrib

// A primitive mesh on the GPU, drawn many times in one call with a buffer of instances, or
// once per call (the slow way, kept for comparison).
class GpuMesh {
  public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // One call for every instance.
    void drawInstanced(const std::vector<InstanceData>& instances);
    // One call per instance, its values set as constant attributes.
    void drawEach(const std::vector<InstanceData>& instances);
    GLsizei indexCount() const { return indexCount_; }

    // Sets the per-instance attributes as constants (the arrays must be disabled).
    static void setConstantInstance(const InstanceData& instance);

  private:
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    GLuint instancedVao_ = 0, singleVao_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace bl::app
