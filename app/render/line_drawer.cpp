/*
 * Turns the world's line renderers into one triangle strip each frame and draws it in a single
 * call with a generated arrow texture. init makes the buffer, texture and shader and must succeed
 * before draw. build touches no GL state: it only computes vertices, which draw uploads and blends
 * over the scene.
 */
#include "app/render/line_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/render/shader_sources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/line_renderer.h"

namespace bl::app {

namespace {

constexpr int kTexWidth = 64, kTexHeight = 32;

// Distance from a point to a segment: the point is projected onto the line and t is held to 0..1,
// so beyond an end the distance is to that end. The two ends must differ, or the division is by
// zero.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = mathf::clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    float x = ax + dx * t - px, y = ay + dy * t - py;
    return std::sqrt(x * x + y * y);
}

// A white chevron pointing toward +u on a faint band with bright edges.
std::vector<std::uint8_t> arrowTexture() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kTexWidth * kTexHeight * 4));
    for (int y = 0; y < kTexHeight; ++y) {
        for (int x = 0; x < kTexWidth; ++x) {
            // u runs 0..2 across the texture's length so distances match its 2:1 shape.
            float u = 2 - (static_cast<float>(x) + 0.5f) / kTexHeight;
            float v = (static_cast<float>(y) + 0.5f) / kTexHeight;
            // u falls as x grows, so the tip at u 0.55 lands near column 46 and the arms' ends at
            // 1.25 near column 24, which makes the chevron point toward +x.
            float d = std::min(segmentDistance(u, v, 1.25f, 0.12f, 0.55f, 0.5f),
                               segmentDistance(u, v, 0.55f, 0.5f, 1.25f, 0.88f));
            // Full strength up to about 0.1 from the stroke's centre, fading to nothing at 0.16.
            float chevron = mathf::clamp01((0.16f - d) * kTexHeight * 0.5f);
            float edge = std::max(mathf::clamp01((0.07f - v) * kTexHeight),
                                  mathf::clamp01((v - 0.93f) * kTexHeight));
            // The strongest part wins instead of adding up: the plain band stores 71 and the edge
            // rows 217.
            float alpha = std::max({0.28f, chevron, edge * 0.85f});
            std::size_t i = static_cast<std::size_t>((y * kTexWidth + x) * 4);
            // With white everywhere, filtering and the smaller levels blend only the alpha.
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return px;
}

// The next smaller level of an RGBA image, each pixel the mean of the two or four it covers.
// Made here rather than by the driver: a software driver's mipmap step builds and compiles a
// blit program of its own, the slowest part of the renderer's start.
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& px, int width, int height) {
    // A side already at 1 stays there and is read one pixel wide, so 2x1 averages two pixels into
    // 1x1.
    int w = std::max(1, width / 2), h = std::max(1, height / 2);
    int sx = width > 1 ? 2 : 1, sy = height > 1 ? 2 : 1;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < sy; ++dy) {
                    for (int dx = 0; dx < sx; ++dx)
                        sum += px[static_cast<std::size_t>(
                            ((y * sy + dy) * width + x * sx + dx) * 4 + c)];
                }
                // Adding half the divisor rounds to nearest: a sum of 10 over 4 pixels gives 3,
                // not 2.
                int n = sx * sy;
                out[static_cast<std::size_t>((y * w + x) * 4 + c)] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return out;
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255));
}

}  // namespace

// The result speaks for the shader alone; the other objects exist even when it fails, and the
// destructor frees them.
bool LineDrawer::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    vertexAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    // Two floats are read from u onward, so v must directly follow it in Vertex.
    vertexAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, u));
    vertexAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);

    std::vector<std::uint8_t> pixels = arrowTexture();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    int width = kTexWidth, height = kTexHeight;
    // The mipmap filter needs every level down to 1x1, or the texture is incomplete. From 64x32
    // that makes seven levels, the last uploaded before the loop ends.
    for (GLint level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        if (width == 1 && height == 1) break;
        pixels = halve(pixels, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Arrows repeat along the line, while clamping across it keeps one bright edge from bleeding
    // into the other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return shader_.build("line", shaders::lineVertex, shaders::lineFragment);
}

LineDrawer::~LineDrawer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

std::vector<LineDrawer::Vertex> LineDrawer::build(const World& world) {
    std::vector<Vertex> out;
    for (const LineRenderer* line : world.findObjectsOfType<LineRenderer>()) {
        if (!line->enabled() || line->positions.size() < 2) continue;
        // A copy, so that moving local points into the world leaves the renderer's own untouched.
        std::vector<Vector3> points = line->positions;
        if (!line->useWorldSpace) {
            for (Vector3& p : points)
                p = line->transform().transformPoint(p);
        }
        const Material* m = line->material.get();
        Color c =
            m ? (m->hasProperty("_Color") ? m->getColor("_Color") : m->color()) : Color::white();
        Vector2 offset = m ? m->getTextureOffset("_MainTex") : Vector2{};
        // The whole length is needed before any vertex, since the width depends on the share of it
        // already covered. Lines with almost no length are dropped, which also keeps that division
        // sound.
        float total = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            total += Vector3::distance(points[i - 1], points[i]);
        if (total <= 1e-4f) continue;
        float along = 0;
        std::size_t first = out.size();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) along += Vector3::distance(points[i - 1], points[i]);
            // Each point's direction averages its two segments, so joints neither gap nor
            // overlap much.
            Vector3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i];
            // Zero at the first point, as ahead is at the last, so the ends take the direction of
            // their one segment.
            Vector3 behind = points[i] - points[i > 0 ? i - 1 : 0];
            Vector3 dir = (ahead.normalized() + behind.normalized()).normalized();
            // Lies level, square to the direction, so the band is flat. A line going straight up
            // has no such side and falls back to the world's right.
            Vector3 side = Vector3::cross(Vector3::up(), dir).normalized();
            if (side.sqrMagnitude() < 0.5f) side = Vector3::right();
            float width = mathf::lerp(line->startWidth, line->endWidth, along / total);
            // u grows along the line, so a falling offset runs the arrows forwards.
            float u = along * line->textureTiling + offset.x;
            // Two vertices per point, one on each side, with v 0 and 1 before the offset;
            // successive pairs form the strip.
            for (float s : {-0.5f, 0.5f}) {
                Vertex v{points[i] + side * (width * s),
                         u,
                         s + 0.5f + offset.y,
                         {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
                out.push_back(v);
            }
        }
        // Degenerate triangles join this strip to the next.
        if (first > 0) {
            // The previous line's last vertex and this line's first are repeated between them,
            // giving triangles without area. Lines of 3 and 2 points thus make 6 + 2 + 4 = 12
            // vertices.
            Vertex start = out[first];
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), {out[first - 1], start});
        }
    }
    return out;
}

void LineDrawer::draw(const World& world, const FrameView& view) {
    std::vector<Vertex> vertices = build(world);
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("u_viewProjection"), 1, GL_FALSE,
                       &view.viewProjection.m[0][0]);
    glUniform3f(shader_.uniform("u_eye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(shader_.uniform("u_fogColor"), view.fogColor.x, view.fogColor.y, view.fogColor.z);
    glUniform2f(shader_.uniform("u_fog"), view.fogStart, view.fogEnd);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(shader_.uniform("u_texture"), 0);
    // The bands are single sheets, so they are drawn whichever side faces the eye.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A see-through band must not hide what is drawn after it, so it leaves the depth buffer as it
    // was.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the band toward the eye in depth, so it does not flicker against ground
    // at the same height.
    glPolygonOffset(-2.0f, -4.0f);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // These are fixed values, not the state found on entry: afterwards culling and depth writes
    // are on and blending is off, whatever the caller had.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace bl::app
