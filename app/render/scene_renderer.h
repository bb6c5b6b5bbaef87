#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/render/frame_view.h"
#include "app/render/gl.h"
#include "app/render/gpu_mesh.h"
#include "app/render/line_drawer.h"
#include "app/render/motion_tracker.h"
#include "app/render/particle_drawer.h"
#include "app/render/render_queue.h"
#include "app/render/shader.h"
#include "app/render/shadow_map.h"
#include "app/render/sky_drawer.h"
#include "app/render/static_batch.h"
#include "engine/render/graphics_settings.h"

namespace bl {
class Engine;
}

namespace bl::app {

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;  // moving primitives drawn
    int staticChunks = 0;       // static chunks drawn
    int culled = 0;             // moving renderers left out by distance or view
    std::size_t particles = 0;
    bool staticShadowsDrawn = false;  // the static scenery was drawn into the sun's map again
    int movingCasters = 0;            // moving things drawn into the sun's map
};

// Draws the world as the main camera sees it: lit, shaded primitives and models under the sun
// (with shadows when the graphics level allows), the sky, fog toward the far clip, water,
// route lines and particles. Static geometry is merged into chunks and moving objects are
// instanced, so a frame takes a few dozen draw calls.
class SceneRenderer {
  public:
    struct Options {
        // False draws every primitive with its own call: the naive way, kept to measure
        // against.
        bool batching = true;
        // Replaces the player's graphics level (benchmarks).
        std::optional<GraphicsSettings> settings;
        // False draws the static scenery into the sun's map every frame instead of keeping it
        // while nothing of it moved (to compare against).
        bool reuseShadows = true;
    };

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false (with a log line) when the GPU cannot run them.
    bool init();
    void setOptions(Options options) { options_ = std::move(options); }

    // Draws the frame into `framebuffer` (0: the window) of `width` x `height` pixels.
    void render(Engine& engine, int width, int height, GLuint framebuffer = 0);
    const RenderStats& stats() const { return stats_; }

    // The settings of the level the game pushed to the engine (Medium until it pushes one),
    // unless the options replace them.
    GraphicsSettings settingsFor(Engine& engine) const;

  private:
    FrameView makeView(Engine& engine, int width, int height, const GraphicsSettings& settings);
    GpuMesh& mesh(MeshKey key);
    void setLitUniforms(Shader& lit, const FrameView& view);
    // The lit program of a surface class in this frame's build (no, hard or soft shadows), or
    // without shadows for what lies out of the shadow map's reach; without fog for what lies
    // wholly nearer than the fog's start. Its uniforms are set for the frame on first use.
    Shader& lit(SurfaceClass surface, bool shadowed = true, bool fogged = true);
    // `coarse` draws every mesh with its coarse form.
    void drawMeshes(const MeshBatch& batch, bool shadowPass, bool shadowed = true,
                    bool coarse = false);
    void shadowPass(const FrameView& view, GLuint framebuffer, int width, int height);

    // Compiles the lit programs of `build` once (0 no, 1 hard, 2 soft shadows, 3 no shadows and
    // lit at the vertices, with fog; the same plus kFogless without); false when the GPU
    // refused them.
    bool buildLit(std::size_t build);
    static constexpr std::size_t kFirstBuild = 1;
    static constexpr std::size_t kVertexLit = 3;
    static constexpr std::size_t kFogless = 4;
    enum class LitState { NotBuilt, Built, Failed };
    struct LitProgram {
        Shader shader;
        std::uint64_t frame = 0;  // the frame whose uniforms it holds
    };

    Options options_;
    std::array<std::array<LitProgram, kSurfaceClasses>, 2 * kFogless> lit_;
    std::array<LitState, 2 * kFogless> litState_{};
    std::size_t shadowBuild_ = 0;
    std::size_t plainBuild_ = 0;
    bool coarseModels_ = false;        // this frame draws whatever moves with the coarse meshes
    const FrameView* view_ = nullptr;  // during `render`
    std::uint64_t frame_ = 0;
    Shader depth_;
    SkyDrawer sky_;
    LineDrawer lines_;
    ParticleDrawer particles_;
    ShadowMap shadowMap_;
    StaticBatch staticBatch_;
    MotionTracker motion_;
    RenderQueue queue_;
    MeshBatch staticInstances_;
    std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
    RenderStats stats_;
    double lastTime_ = 0;
};

}  // namespace bl::app
