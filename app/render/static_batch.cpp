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

// From `eye` to the nearest point of the chunk's bounds.
float distanceTo(const BatchChunk& c, Vector3 eye) {
    Vector3 nearest{std::clamp(eye.x, c.min.x, c.max.x), std::clamp(eye.y, c.min.y, c.max.y),
                    std::clamp(eye.z, c.min.z, c.max.z)};
    return Vector3::distance(eye, nearest);
}

// From `eye` to the farthest corner of the chunk's bounds.
float farthestFrom(const BatchChunk& c, Vector3 eye) {
    Vector3 far{std::max(std::fabs(eye.x - c.min.x), std::fabs(eye.x - c.max.x)),
                std::max(std::fabs(eye.y - c.min.y), std::fabs(eye.y - c.max.y)),
                std::max(std::fabs(eye.z - c.min.z), std::fabs(eye.z - c.max.z))};
    return far.magnitude();
}

// The highest point of the unit box placed by `m`.
float topOf(const Matrix4& m) {
    return m.m[3][1] + 0.5f * (std::fabs(m.m[0][1]) + std::fabs(m.m[1][1]) + std::fabs(m.m[2][1]));
}

}  // namespace

StaticBatch::~StaticBatch() {
    release();
}

void StaticBatch::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[3] = {vertexBuffer_, indexBuffers_[0], indexBuffers_[1]};
    glDeleteBuffers(3, buffers);
    vao_ = vertexBuffer_ = 0;
    indexBuffers_ = {};
    chunks_.clear();
    indices_.clear();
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

std::vector<BatchChunk> StaticBatch::merge(const std::vector<const MeshRenderer*>& renderers,
                                           bool distant) {
    // One primitive of a chunk, kept until the chunk is complete so its primitives can be put
    // in order first.
    struct Piece {
        MeshKey mesh;
        Matrix4 matrix;
        SurfaceLook look;
        float top = 0;
    };
    using Key = std::tuple<bool, int, int, int, bool, bool, SurfaceClass>;
    std::map<Key, std::vector<Piece>> pieces;
    static const MotionState still;
    for (const MeshRenderer* r : renderers) {
        Bounds b = RenderQueue::bounds(*r);
        int layer = std::clamp(r->gameObject().layer(), 0, 31);
        // Flat things (ground, roads, marks) cast no shadow worth drawing.
        float height = r->size.y * r->transform().lossyScale().y;
        bool flat = r->model.empty() && height <= 0.3f;
        bool casts = r->castShadows && !flat;
        // Things larger than a square get chunks of their own, drawn after the rest.
        bool large = b.radius > kCellSize;
        int cx = large ? 0 : static_cast<int>(std::floor(b.center.x / kCellSize));
        int cz = large ? 0 : static_cast<int>(std::floor(b.center.z / kCellSize));
        RenderQueue::expand(*r, still, 0, [&](MeshKey key, const Matrix4& m, const SurfaceLook& s) {
            MeshKey coarse = key;
            coarse.coarse = true;
            coarse.distant = distant;
            pieces[{large, cx, cz, layer, casts, flat, s.surfaceClass()}].push_back(
                {coarse, m, s, topOf(m)});
        });
    }
    std::vector<BatchChunk> out;
    for (auto& [key, list] : pieces) {
        BatchChunk chunk;
        std::tie(chunk.large, chunk.cellX, chunk.cellZ, chunk.layer, chunk.castsShadows, chunk.flat,
                 chunk.surface) = key;
        chunk.min = {FLT_MAX, FLT_MAX, FLT_MAX};
        chunk.max = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        // Highest tops first: pavements and marks before the road and the ground under them,
        // tall buildings before low ones, so hidden pixels fail the depth test unshaded.
        std::stable_sort(list.begin(), list.end(),
                         [](const Piece& a, const Piece& b) { return a.top > b.top; });
        for (const Piece& piece : list) {
            const MeshData& mesh = cachedMesh(piece.mesh);
            Matrix4 normals = piece.matrix.inverse();
            auto base = static_cast<std::uint32_t>(chunk.vertices.size());
            for (const MeshVertex& v : mesh.vertices) {
                Vector3 p = piece.matrix.transformPoint(v.position);
                // The inverse transpose keeps normals square to stretched faces.
                Vector3 n{normals.m[0][0] * v.normal.x + normals.m[0][1] * v.normal.y +
                              normals.m[0][2] * v.normal.z,
                          normals.m[1][0] * v.normal.x + normals.m[1][1] * v.normal.y +
                              normals.m[1][2] * v.normal.z,
                          normals.m[2][0] * v.normal.x + normals.m[2][1] * v.normal.y +
                              normals.m[2][2] * v.normal.z};
                chunk.vertices.push_back({p, n.normalized(), piece.look});
                chunk.min = {std::min(chunk.min.x, p.x), std::min(chunk.min.y, p.y),
                             std::min(chunk.min.z, p.z)};
                chunk.max = {std::max(chunk.max.x, p.x), std::max(chunk.max.y, p.y),
                             std::max(chunk.max.z, p.z)};
            }
            for (std::uint32_t i : mesh.indices)
                chunk.indices.push_back(base + i);
        }
        out.push_back(std::move(chunk));
    }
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
    std::vector<BatchChunk> merged = merge(renderers);
    std::vector<BatchChunk> distant = merge(renderers, true);
    std::vector<BatchVertex> vertices;
    auto add = [&](const BatchChunk& c) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), c.vertices.begin(), c.vertices.end());
        for (std::uint32_t i : c.indices)
            indices_.push_back(base + i);
    };
    for (std::size_t k = 0; k < merged.size(); ++k) {
        BatchChunk& c = merged[k];
        GpuChunk g;
        g.firstIndex = indices_.size();
        g.indexCount = c.indices.size();
        add(c);
        g.distantFirst = g.firstIndex;
        g.distantCount = g.indexCount;
        // Only chunks with round things differ from afar; boxes are shared.
        if (distant[k].vertices.size() != c.vertices.size()) {
            g.distantFirst = indices_.size();
            g.distantCount = distant[k].indices.size();
            add(distant[k]);
        }
        c.vertices = {};
        c.indices = {};
        g.place = std::move(c);
        chunks_.push_back(std::move(g));
    }
    if (!chunks_.empty()) {
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        vertexAttribute(attrib::position, 3, GL_FLOAT, sizeof(BatchVertex),
                        offsetof(BatchVertex, position));
        vertexAttribute(attrib::normal, 3, GL_FLOAT, sizeof(BatchVertex),
                        offsetof(BatchVertex, normal));
        const GLuint looks[3] = {attrib::color, attrib::emission, attrib::surface};
        for (std::size_t i = 0; i < 3; ++i) {
            vertexAttribute(looks[i], 4, GL_UNSIGNED_BYTE, sizeof(BatchVertex),
                            offsetof(BatchVertex, look) + i * 4);
        }
        glBindVertexArray(0);
        glGenBuffers(2, indexBuffers_.data());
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
    float distance = distanceTo(c, view.eye);
    if (distance > view.cullDistance[static_cast<std::size_t>(std::clamp(c.layer, 0, 31))]) {
        return {};
    }
    if (c.large) return 1e9f + radius;
    return c.flat ? 1e8f + distance : distance;
}

void StaticBatch::draw(const FrameView& view, bool shadowPass,
                       const std::function<void(const ChunkProgram&)>& use) {
    drawn_ = 0;
    calls_ = 0;
    triangles_ = 0;
    if (chunks_.empty()) return;
    // Nearest first, large chunks last: hidden pixels then fail the depth test before they are
    // shaded, which is most of a software renderer's frame.
    order_.clear();
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        if (auto key = drawOrder(chunks_[i].place, view, shadowPass)) order_.emplace_back(*key, i);
    }
    std::sort(order_.begin(), order_.end());
    // The seen chunks' triangles, in that order, in one index list: each run of chunks that
    // share a lit program is one call, as a call costs about as much as a thousand triangles.
    frameIndices_.clear();
    runs_.clear();
    for (const auto& [distance, index] : order_) {
        const GpuChunk& c = chunks_[index];
        ChunkProgram program{c.place.surface, false, true};
        if (!shadowPass) {
            program.shadowed = (view.shadowsOnScenery || !c.place.castsShadows) &&
                               view.inShadowReach(c.place.min, c.place.max);
            // The fog grows with the view depth, which is never more than the distance.
            program.fogged = farthestFrom(c.place, view.eye) > view.fogStart;
        }
        if (runs_.empty() || !(runs_.back().program == program)) {
            runs_.push_back({program, frameIndices_.size(), 0});
        }
        bool far = distanceTo(c.place, view.eye) > kDistantDetail;
        std::size_t first = far ? c.distantFirst : c.firstIndex;
        std::size_t count = far ? c.distantCount : c.indexCount;
        frameIndices_.insert(frameIndices_.end(),
                             indices_.begin() + static_cast<std::ptrdiff_t>(first),
                             indices_.begin() + static_cast<std::ptrdiff_t>(first + count));
        runs_.back().count += count;
        triangles_ += count / 3;
        ++drawn_;
    }
    if (runs_.empty()) return;
    glBindVertexArray(vao_);
    // The shadow pass and the lit pass each have a list of their own, so the lit pass never
    // writes over indices the shadow pass's calls may still read.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers_[shadowPass ? 1 : 0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameIndices_.size() * sizeof(std::uint32_t)),
                 frameIndices_.data(), GL_STREAM_DRAW);
    // The geometry is in world space: the model matrix is the identity for every vertex.
    const Matrix4 identity;
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttrib4fv(attrib::model + k, identity.m[k]);
    for (const Run& run : runs_) {
        if (use) use(run.program);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.first * sizeof(std::uint32_t)));
        ++calls_;
    }
    glBindVertexArray(0);
}

}  // namespace bl::app
