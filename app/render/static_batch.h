#pragma once

#include <array>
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
    bool large = false;  // holds things bigger than a square
    bool flat = false;   // nothing in it stands higher than a kerb (ground, roads, marks)
    SurfaceClass surface = SurfaceClass::Matte;
    Vector3 min, max;  // world-space bounds
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Which lit program draws a run of chunks.
struct ChunkProgram {
    SurfaceClass surface = SurfaceClass::Matte;
    bool shadowed = false;  // some of it lies in the shadow map's reach
    bool fogged = true;     // some of it lies beyond where the fog starts
    bool operator==(const ChunkProgram&) const = default;
};

// Merges static renderers into chunks of the ground, so a city block draws in a few calls
// (a draw call costs about as much as a thousand triangles under a software renderer), while
// chunks still drop out by the camera's view, its far clip and its per-layer distances, and
// only the chunks in the shadow map's reach pay for shadow lookups.
class StaticBatch {
  public:
    static constexpr float kCellSize = 64;  // metres

    StaticBatch() = default;
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    // Beyond this distance a chunk is drawn with its distant meshes (metres).
    static constexpr float kDistantDetail = 150;

    // The chunks of these renderers, merged on the CPU: with coarse meshes, or with the
    // distant ones (the same chunks in the same order, round things with fewer sides).
    static std::vector<BatchChunk> merge(const std::vector<const MeshRenderer*>& renderers,
                                         bool distant = false);

    // Where a chunk goes in the frame's drawing order (nearest first, then the flat ones nearest
    // first, as they hide nothing that stands on them, and large ones last), or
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
              const std::function<void(const ChunkProgram&)>& use = {});

    std::size_t chunkCount() const { return chunks_.size(); }
    int drawnChunks() const { return drawn_; }
    // The calls the last `draw` made: one per run of chunks drawn with the same program.
    int drawCalls() const { return calls_; }
    std::size_t drawnTriangles() const { return triangles_; }
    int rebuilds() const { return rebuilds_; }

  private:
    struct GpuChunk {
        std::size_t firstIndex = 0, indexCount = 0;      // in `indices_`
        std::size_t distantFirst = 0, distantCount = 0;  // its distant meshes' triangles
        BatchChunk place;  // without its vertices, which went to the GPU
    };
    // Chunks drawn one after another with the same program, as one call.
    struct Run {
        ChunkProgram program;
        std::size_t first, count;  // in the frame's index list
    };
    static std::uint64_t signature(const MeshRenderer& r);
    void release();

    std::vector<Ref<const MeshRenderer>> members_;
    std::vector<std::uint64_t> signatures_;
    std::vector<GpuChunk> chunks_;
    // Every chunk's vertices in one buffer; their indices (into it) stay here, to be copied
    // into each frame's list in the frame's order.
    GLuint vao_ = 0, vertexBuffer_ = 0;
    std::array<GLuint, 2> indexBuffers_{};  // the lit pass's and the shadow pass's lists
    std::vector<std::uint32_t> indices_;
    std::vector<std::pair<float, std::size_t>> order_;
    std::vector<std::uint32_t> frameIndices_;
    std::vector<Run> runs_;
    int drawn_ = 0;
    int calls_ = 0;
    std::size_t triangles_ = 0;
    int rebuilds_ = 0;
};

}  // namespace bl::app
