#include "app/render/static_batch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <tuple>

#include "app/render/gpu_mesh.h"
#include "app/render/mesh_data.h"
#include "app/render/render_queue.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace bl::app {

namespace {

const MeshData& cachedMesh(MeshKey key) {
    static std::map<MeshKey, MeshData> meshes;
    auto it = meshes.find(key);
    if (it == meshes.end()) it = meshes.emplace(key, MeshData::build(key)).first;
    return it->second;
}

void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

std::uint64_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

StaticBatch::~StaticBatch() {
    release();
}

void StaticBatch::release() {
    for (GpuChunk& c : chunks_) {
        glDeleteVertexArrays(1, &c.vao);
        GLuint buffers[2] = {c.vertexBuffer, c.indexBuffer};
        glDeleteBuffers(2, buffers);
    }
    chunks_.clear();
}

std::uint64_t StaticBatch::signature(const MeshRenderer& r) {
    std::uint64_t h = r.transform().version();
    mix(h, reinterpret_cast<std::uintptr_t>(r.sharedMaterial().get()));
    mix(h, r.sharedMaterial() ? r.sharedMaterial()->version() : 0);
    mix(h, static_cast<std::uint64_t>(r.shape));
    mix(h, std::hash<std::string>{}(r.model));
    for (float f : {r.size.x, r.size.y, r.size.z, r.offset.x, r.offset.y, r.offset.z})
        mix(h, bits(f));
    mix(h, static_cast<std::uint64_t>(r.gameObject().layer()));
    mix(h, r.castShadows ? 1 : 0);
    mix(h, r.gameObject().compareTag("Water") ? 1 : 0);
    return h;
}

std::vector<BatchChunk> StaticBatch::merge(const std::vector<const MeshRenderer*>& renderers) {
    std::map<std::tuple<bool, int, int, int, bool, SurfaceClass>, BatchChunk> chunks;
    static const MotionState still;
    for (const MeshRenderer* r : renderers) {
        Bounds b = RenderQueue::bounds(*r);
        int cx = static_cast<int>(std::floor(b.center.x / kCellSize));
        int cz = static_cast<int>(std::floor(b.center.z / kCellSize));
        int layer = std::clamp(r->gameObject().layer(), 0, 31);
        // Things larger than a square get chunks of their own, drawn after the rest.
        bool large = b.radius > kCellSize;
        // Flat things (ground, roads, marks) cast no shadow worth drawing.
        float height = r->size.y * r->transform().lossyScale().y;
        bool casts = r->castShadows && (!r->model.empty() || height > 0.3f);
        if (large) cx = cz = 0;
        RenderQueue::expand(*r, still, 0, [&](MeshKey key, const Matrix4& m, const SurfaceLook& s) {
            BatchChunk& chunk = chunks[{large, cx, cz, layer, casts, s.surfaceClass()}];
            if (chunk.vertices.empty()) {
                chunk.large = large;
                chunk.surface = s.surfaceClass();
                chunk.cellX = cx;
                chunk.cellZ = cz;
                chunk.layer = layer;
                chunk.castsShadows = casts;
                chunk.min = {FLT_MAX, FLT_MAX, FLT_MAX};
                chunk.max = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
            }
            MeshKey coarse = key;
            coarse.coarse = true;
            const MeshData& mesh = cachedMesh(coarse);
            Matrix4 normals = m.inverse();
            auto base = static_cast<std::uint32_t>(chunk.vertices.size());
            for (const MeshVertex& v : mesh.vertices) {
                Vector3 p = m.transformPoint(v.position);
                // The inverse transpose keeps normals square to stretched faces.
                Vector3 n{normals.m[0][0] * v.normal.x + normals.m[0][1] * v.normal.y +
                              normals.m[0][2] * v.normal.z,
                          normals.m[1][0] * v.normal.x + normals.m[1][1] * v.normal.y +
                              normals.m[1][2] * v.normal.z,
                          normals.m[2][0] * v.normal.x + normals.m[2][1] * v.normal.y +
                              normals.m[2][2] * v.normal.z};
                chunk.vertices.push_back({p, n.normalized(), s});
                chunk.min = {std::min(chunk.min.x, p.x), std::min(chunk.min.y, p.y),
                             std::min(chunk.min.z, p.z)};
                chunk.max = {std::max(chunk.max.x, p.x), std::max(chunk.max.y, p.y),
                             std::max(chunk.max.z, p.z)};
            }
            for (std::uint32_t i : mesh.indices)
                chunk.indices.push_back(base + i);
        });
    }
    std::vector<BatchChunk> out;
    for (auto& [key, chunk] : chunks)
        out.push_back(std::move(chunk));
    return out;
}

bool StaticBatch::sync(const std::vector<const MeshRenderer*>& renderers) {
    bool same = renderers.size() == members_.size();
    for (std::size_t i = 0; same && i < renderers.size(); ++i) {
        same = members_[i].get() == renderers[i] && signatures_[i] == signature(*renderers[i]);
    }
    if (same) return false;

    members_.clear();
    signatures_.clear();
    for (const MeshRenderer* r : renderers) {
        members_.emplace_back(r);
        signatures_.push_back(signature(*r));
    }
    release();
    for (BatchChunk& c : merge(renderers)) {
        GpuChunk g;
        g.indexCount = static_cast<GLsizei>(c.indices.size());
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(c.vertices.size() * sizeof(BatchVertex)),
                     c.vertices.data(), GL_STATIC_DRAW);
        vertexAttribute(attrib::position, 3, GL_FLOAT, sizeof(BatchVertex),
                        offsetof(BatchVertex, position));
        vertexAttribute(attrib::normal, 3, GL_FLOAT, sizeof(BatchVertex),
                        offsetof(BatchVertex, normal));
        const GLuint looks[3] = {attrib::color, attrib::emission, attrib::surface};
        for (std::size_t i = 0; i < 3; ++i) {
            vertexAttribute(looks[i], 4, GL_UNSIGNED_BYTE, sizeof(BatchVertex),
                            offsetof(BatchVertex, look) + i * 4);
        }
        glGenBuffers(1, &g.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(c.indices.size() * sizeof(std::uint32_t)),
                     c.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        c.vertices = {};
        c.indices = {};
        g.place = std::move(c);
        chunks_.push_back(std::move(g));
    }
    ++rebuilds_;
    return true;
}

std::optional<float> StaticBatch::drawOrder(const BatchChunk& c, const FrameView& view,
                                            bool shadowPass) {
    Vector3 center = (c.min + c.max) * 0.5f;
    float radius = (c.max - c.min).magnitude() * 0.5f;
    if (shadowPass) {
        if (!c.castsShadows || !view.shadowFrustum.intersectsSphere(center, radius)) return {};
        return c.large ? 1e9f + radius : 0.0f;
    }
    if (!view.frustum.intersectsSphere(center, radius)) return {};
    Vector3 nearest{std::clamp(view.eye.x, c.min.x, c.max.x),
                    std::clamp(view.eye.y, c.min.y, c.max.y),
                    std::clamp(view.eye.z, c.min.z, c.max.z)};
    float distance = Vector3::distance(view.eye, nearest);
    if (distance > view.cullDistance[static_cast<std::size_t>(std::clamp(c.layer, 0, 31))]) {
        return {};
    }
    return c.large ? 1e9f + radius : distance;
}

void StaticBatch::draw(const FrameView& view, bool shadowPass,
                       const std::function<void(SurfaceClass)>& use) {
    drawn_ = 0;
    if (chunks_.empty()) return;
    // Nearest first, large chunks last: hidden pixels then fail the depth test before they are
    // shaded, which is most of a software renderer's frame.
    order_.clear();
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        if (auto key = drawOrder(chunks_[i].place, view, shadowPass)) order_.emplace_back(*key, i);
    }
    std::sort(order_.begin(), order_.end());
    // The geometry is in world space: the model matrix is the identity for every vertex.
    const Matrix4 identity;
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttrib4fv(attrib::model + k, identity.m[k]);
    bool first = true;
    SurfaceClass current = SurfaceClass::Matte;
    for (const auto& [distance, index] : order_) {
        const GpuChunk& c = chunks_[index];
        if (use && (first || c.place.surface != current)) use(c.place.surface);
        first = false;
        current = c.place.surface;
        glBindVertexArray(c.vao);
        glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn_;
    }
    glBindVertexArray(0);
}

}  // namespace bl::app
