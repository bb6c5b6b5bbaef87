#include "app/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/render/shader_sources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/scene_lighting.h"
#include "engine/time/time.h"

namespace bl::app {

namespace {

void set(GLint at, Vector3 v) {
    glUniform3f(at, v.x, v.y, v.z);
}

// A full-strength sun adds this much light to a face turned to it; the sky's ambient adds
// the rest, so a sunny face shows about its own colour and a shaded one about half.
constexpr float kSunStrength = 0.72f;

Vector3 mixed(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

const SceneLighting* lightingOf(const World& world) {
    for (const SceneLighting* l : world.findObjectsOfType<SceneLighting>()) {
        if (l->enabled()) return l;
    }
    return nullptr;
}

// The sun: the brightest directional light that is on.
const Light* sunOf(const World& world) {
    const Light* best = nullptr;
    for (const Light* l : world.findObjectsOfType<Light>()) {
        if (!l->enabled() || l->type != LightType::Directional) continue;
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}

}  // namespace

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
    // Only the build a first start draws with (hard shadows) is compiled now, which also proves
    // the GPU takes the lit programs; the others are compiled the first time a frame needs them,
    // so the game's first frame comes sooner.
    return buildLit(kFirstBuild) &&
           depth_.build("depth", shaders::depthVertex, shaders::depthFragment) && sky_.init() &&
           lines_.init() && particles_.init();
}

bool SceneRenderer::buildLit(std::size_t build) {
    if (litState_[build] != LitState::NotBuilt) return litState_[build] == LitState::Built;
    const char* classes[kSurfaceClasses] = {"MATTE", "GLOSSY", "WATER"};
    const char* shadows[kFogless] = {
        "", "#define SHADOWS\n", "#define SHADOWS\n#define SOFT_SHADOWS\n", "#define VERTEX_LIT\n"};
    litState_[build] = LitState::Built;
    for (std::size_t i = 0; i < kSurfaceClasses; ++i) {
        std::string prefix = std::string("#version 300 es\n#define ") + classes[i] + "\n" +
                             shadows[build % kFogless] + (build < kFogless ? "#define FOG\n" : "");
        if (!lit_[build][i].shader.build(std::string("lit ") + classes[i],
                                         (prefix + shaders::litVertex).c_str(),
                                         (prefix + shaders::litFragment).c_str())) {
            litState_[build] = LitState::Failed;
        }
    }
    return litState_[build] == LitState::Built;
}

GraphicsSettings SceneRenderer::settingsFor(Engine& engine) const {
    return options_.settings ? *options_.settings : engine.quality().settings();
}

GpuMesh& SceneRenderer::mesh(MeshKey key) {
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it = meshes_.emplace(key, std::make_unique<GpuMesh>(MeshData::build(key))).first;
    }
    return *it->second;
}

FrameView SceneRenderer::makeView(Engine& engine, int width, int height,
                                  const GraphicsSettings& settings) {
    FrameView v;
    World& world = engine.world();
    const Camera* camera = Camera::main(world);
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Transform& eye = camera->transform();
    v.eye = eye.position();
    v.forward = eye.forward();
    v.right = eye.right();
    v.up = eye.up();
    v.view = camera->viewMatrix();
    v.nearClip = camera->nearClip;
    // The level may see less far than the camera: the frustum, the fog and the depth all end
    // there.
    v.farClip = settings.seenTo(camera->farClip);
    v.projection = Matrix4::perspective(camera->fieldOfView, aspect, v.nearClip, v.farClip);
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::fromMatrix(v.viewProjection);
    for (std::size_t i = 0; i < v.cullDistance.size(); ++i) {
        float d = camera->layerCullDistances[i];
        v.cullDistance[i] = d > 0 ? std::min(d, v.farClip) : v.farClip;
    }
    v.time = static_cast<float>(engine.time().time());

    static const SceneLighting defaults;
    const SceneLighting* found = lightingOf(world);
    const SceneLighting& lighting = found ? *found : defaults;
    v.skyColor = rgb(lighting.sky);
    v.horizonColor =
        lighting.fog ? rgb(lighting.fogColor) : mixed(v.skyColor, Vector3{1, 1, 1}, 0.35f);
    Vector3 ambient = rgb(lighting.ambient);
    v.ambientSky = ambient + v.skyColor * 0.12f;
    v.ambientGround = ambient * 0.62f;
    // Fog always closes in by the far clip, so the world never ends in a hard edge.
    v.fogColor = v.horizonColor;
    v.fogEnd = lighting.fog ? std::min(lighting.fogEnd, v.farClip) : v.farClip;
    v.fogStart = lighting.fog ? std::min(lighting.fogStart, v.fogEnd * 0.85f) : v.farClip * 0.7f;

    const Light* sun = sunOf(world);
    if (sun) {
        v.sunDirection = -sun->transform().forward();
        v.sunColor = rgb(sun->color) * (sun->intensity * kSunStrength);
    } else {
        v.sunDirection = Vector3{0.35f, 0.8f, 0.3f}.normalized();
        v.sunColor = Vector3{1.0f, 0.97f, 0.9f} * kSunStrength;
    }
    const GraphicsSettings frame = settings.limitedBy(!sun || sun->shadows, v.farClip);
    v.shadows = frame.shadows && v.sunDirection.y > 0.05f;
    if (v.shadows && shadowMap_.ensure(frame.shadowMapSize, frame.softShadows)) {
        v.shadowMatrix = ShadowMap::fit(v, frame.shadowDistance, frame.shadowMapSize);
        v.shadowFrustum = Frustum::fromMatrix(v.shadowMatrix);
        v.softShadows = frame.softShadows;
        v.shadowsOnScenery = frame.shadowsOnScenery;
        v.shadowTexel = 1.0f / static_cast<float>(frame.shadowMapSize);
    } else {
        v.shadows = false;
        shadowMap_.ensure(0, false);
    }
    return v;
}

void SceneRenderer::setLitUniforms(Shader& lit, const FrameView& v) {
    lit.use();
    glUniformMatrix4fv(lit.uniform("u_viewProjection"), 1, GL_FALSE, &v.viewProjection.m[0][0]);
    glUniformMatrix4fv(lit.uniform("u_shadowMatrix"), 1, GL_FALSE, &v.shadowMatrix.m[0][0]);
    set(lit.uniform("u_eye"), v.eye);
    set(lit.uniform("u_sunDirection"), v.sunDirection);
    set(lit.uniform("u_sunColor"), v.sunColor);
    set(lit.uniform("u_skyColor"), v.skyColor);
    set(lit.uniform("u_horizonColor"), v.horizonColor);
    set(lit.uniform("u_ambientSky"), v.ambientSky);
    set(lit.uniform("u_ambientGround"), v.ambientGround);
    set(lit.uniform("u_fogColor"), v.fogColor);
    // Fog by squared distance, which needs no square root per pixel.
    float start = v.fogStart * v.fogStart, end = v.fogEnd * v.fogEnd;
    glUniform2f(lit.uniform("u_fog"), start, 1.0f / std::max(end - start, 1.0f));
    glUniform1f(lit.uniform("u_time"), v.time);
    glUniform1f(lit.uniform("u_shadowTexel"), v.shadowTexel);
    glUniform1i(lit.uniform("u_shadowMap"), 0);
}

Shader& SceneRenderer::lit(SurfaceClass surface, bool shadowed, bool fogged) {
    std::size_t build = shadowed ? shadowBuild_ : plainBuild_;
    // A build the GPU refuses falls back to the one with fog, which draws the same.
    if (!fogged && buildLit(build + kFogless)) build += kFogless;
    LitProgram& program = lit_[build][static_cast<std::size_t>(surface)];
    if (program.frame != frame_) {
        setLitUniforms(program.shader, *view_);
        program.frame = frame_;
    }
    return program.shader;
}

void SceneRenderer::drawMeshes(const MeshBatch& batch, bool shadowPass, bool shadowed,
                               bool coarse) {
    bool first = true;
    SurfaceClass current = SurfaceClass::Matte;
    for (const auto& [key, instances] : batch.meshes()) {
        if (instances.empty()) continue;
        if (!shadowPass && (first || key.first != current)) lit(key.first, shadowed).use();
        first = false;
        current = key.first;
        MeshKey k = key.second;
        k.coarse = k.coarse || coarse;
        GpuMesh& m = mesh(k);
        if (options_.batching) {
            m.drawInstanced(instances);
            ++stats_.drawCalls;
        } else {
            m.drawEach(instances);
            stats_.drawCalls += static_cast<int>(instances.size());
        }
        stats_.instances += instances.size();
    }
}

void SceneRenderer::shadowPass(const FrameView& v, GLuint framebuffer, int width, int height) {
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("u_viewProjection"), 1, GL_FALSE, &v.shadowMatrix.m[0][0]);
    // Back faces into the map: lit faces then never shadow themselves.
    glCullFace(GL_FRONT);
    // Without reuse (and the naive way) everything goes into one map every frame; the naive
    // way's casters hold the static scenery too.
    bool reuse = options_.batching && options_.reuseShadows;
    if (shadowMap_.beginStatic(v.shadowMatrix, static_cast<std::uint64_t>(staticBatch_.rebuilds()),
                               reuse)) {
        stats_.staticShadowsDrawn = true;
        if (options_.batching) {
            staticBatch_.draw(v, true);
            stats_.drawCalls += staticBatch_.drawCalls();
        }
    }
    if (queue_.casters.instanceCount() > 0) {
        if (reuse) shadowMap_.beginMoving();
        drawMeshes(queue_.casters, true);
        if (options_.batching)
            stats_.movingCasters = static_cast<int>(queue_.casters.instanceCount());
    }
    glCullFace(GL_BACK);
    shadowMap_.end(framebuffer, width, height);
}

void SceneRenderer::render(Engine& engine, int width, int height, GLuint framebuffer) {
    stats_ = {};
    World& world = engine.world();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::main(world);
    if (!camera) {
        // Nothing looks at the world: the sky colour alone, under the interface.
        const SceneLighting* l = lightingOf(world);
        Color c = l ? l->sky : Color::hex(0x0b1230);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    GraphicsSettings settings = settingsFor(engine);
    FrameView view = makeView(engine, width, height, settings);
    view_ = &view;
    ++frame_;
    double now = engine.time().time();
    auto dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.25));
    lastTime_ = now;
    queue_.collect(world, view, motion_, dt);
    stats_.culled = queue_.culled;
    if (options_.batching) {
        staticBatch_.sync(queue_.statics);
    } else {
        // The naive way: every static primitive again, every frame, one call each, in the
        // sun's view too.
        staticInstances_.clear();
        static const MotionState still;
        for (const MeshRenderer* r : queue_.statics) {
            bool casts = view.shadows && r->castShadows;
            RenderQueue::expand(*r, still, 0,
                                [&](MeshKey k, const Matrix4& m, const SurfaceLook& s) {
                                    staticInstances_.add(k, {m, s});
                                    if (casts) queue_.casters.add(k, {m, s});
                                });
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors the world's left-handed axes, which turns outside faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (view.shadows) shadowPass(view, framebuffer, width, height);

    const Vector3 below = SkyDrawer::belowColor(view);
    glClearColor(below.x, below.y, below.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? shadowMap_.texture() : 0);
    shadowBuild_ = view.shadows ? (view.softShadows ? 2 : 1) : settings.vertexLit ? kVertexLit : 0;
    // A build the GPU refuses (its compiler's message is in the log) falls back to the first.
    if (!buildLit(shadowBuild_)) shadowBuild_ = kFirstBuild;
    // Without shadows the plain build is the frame's build; with them, what lies beyond the
    // map's reach is drawn with it too.
    plainBuild_ = view.shadows && buildLit(0) ? 0 : shadowBuild_;
    if (options_.batching) {
        staticBatch_.draw(view, false, [this](const ChunkProgram& p) {
            lit(p.surface, p.shadowed, p.fogged).use();
        });
        stats_.staticChunks = staticBatch_.drawnChunks();
        stats_.drawCalls += staticBatch_.drawCalls();
    } else {
        drawMeshes(staticInstances_, false);
    }
    // What moves may be drawn coarse; the lamps' pools of light (see-through, below) stay
    // round: a few large discs, cheap in vertices and plain to see.
    drawMeshes(queue_.opaque, false, true, settings.coarseModels);
    drawMeshes(queue_.unshadowed, false, false, settings.coarseModels);
    sky_.draw(view);
    ++stats_.drawCalls;

    if (queue_.transparent.instanceCount() > 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawMeshes(queue_.transparent, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    lines_.draw(world, view);
    particles_.draw(world, view, settings.particleDensity);
    stats_.particles = particles_.lastCount();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    view_ = nullptr;
}

}  // namespace bl::app
