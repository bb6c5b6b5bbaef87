#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/render/frame_view.h"
#include "app/render/gl.h"
#include "app/render/instance_data.h"
#include "engine/core/ref.h"

namespace bl {
class MeshRenderer;
}

namespace bl::app {

// A vertex of merged static geometry: already in world space, with its look.
struct BatchVertex {
    Vector3 position;
    Vector3 normal;
    SurfaceLook look;
};
static_assert(sizeof(BatchVertex) == 36, "batch vertices are uploaded as they are");

// The static geometry of one square of the ground and one layer: drawn in one call.
struct BatchChunk {
    int cellX = 0, cellZ = 0, layer = 0;
    bool castsShadows = true;
    bool large = false;  // holds things bigger than a square (the ground, long roads)
    SurfaceClass surface = SurfaceClass::Matte;
    Vector3 min, max;  // world-space bounds
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Merges static renderers into chunks of the ground, so a whole city block draws in one call
// (a draw call costs about as much as a thousand triangles under a software renderer), while
// chunks still drop out by the camera's view, its far clip and its per-layer distances.
class StaticBatch {
  public:
    static constexpr float kCellSize = 128;  // metres

    StaticBatch() = default;
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    // The chunks of these renderers, merged on the CPU.
    static std::vector<BatchChunk> merge(const std::vector<const MeshRenderer*>& renderers);

    // Where a chunk goes in the frame's drawing order (nearest first, large ones last), or
    // nothing when it is out of sight: outside the view (the sun's, for the shadow pass), or
    // beyond its layer's reach. Only the chunk's place is read, not its vertices.
    static std::optional<float> drawOrder(const BatchChunk& chunk, const FrameView& view,
                                          bool shadowPass);

    // Rebuilds the chunks when the set of static renderers, or one of them, changed since the
    // last call (something was added, removed, shown, hidden, moved or repainted). True when
    // it rebuilt.
    bool sync(const std::vector<const MeshRenderer*>& renderers);
    // Draws the chunks that can be seen, nearest first, calling `use` whenever the next chunk
    // needs another lit program (the shadow pass draws them all with the depth program).
    void draw(const FrameView& view, bool shadowPass,
              const std::function<void(SurfaceClass)>& use = {});

    std::size_t chunkCount() const { return chunks_.size(); }
    int drawnChunks() const { return drawn_; }
    int rebuilds() const { return rebuilds_; }

  private:
    struct GpuChunk {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        BatchChunk place;  // without its vertices, which went to the GPU
    };
    static std::uint64_t signature(const MeshRenderer& r);
    void release();

    std::vector<Ref<const MeshRenderer>> members_;
    std::vector<std::uint64_t> signatures_;
    std::vector<GpuChunk> chunks_;
    std::vector<std::pair<float, std::size_t>> order_;
    int drawn_ = 0;
    int rebuilds_ = 0;
};

}  // namespace bl::app
