#include "app/render/sky_drawer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/render/shader_sources.h"
#include "engine/math/mathf.h"

namespace bl::app {

namespace {

constexpr int kSegments = 48;
// Rings from a little below the horizon to the top; the sky is dense near the horizon, where
// its colour changes fastest.
constexpr int kRings = 20;
// The lowest rings are left out: the dome starts 12 degrees below the horizon, where its colour
// has all but reached the one the frame is cleared to. Lower down the ground covers the view,
// and where it does not (past the city's edge, seen from high up) the clear colour shows, so the
// software renderer tests no depth under the whole lower half of the screen for the sky.
constexpr int kFirstRing = 6;

void set(GLint at, Vector3 v) {
    glUniform3f(at, v.x, v.y, v.z);
}

}  // namespace

bool SkyDrawer::init() {
    std::vector<Vector3> directions;
    for (int j = kFirstRing; j <= kRings; ++j) {
        float t = static_cast<float>(j) / kRings;
        float elevation = (-0.25f + 1.25f * t * t) * mathf::pi * 0.5f;
        for (int i = 0; i <= kSegments; ++i) {
            float a = static_cast<float>(i) / kSegments * 2 * mathf::pi;
            directions.push_back({std::cos(elevation) * std::sin(a), std::sin(elevation),
                                  std::cos(elevation) * std::cos(a)});
        }
    }
    std::vector<std::uint32_t> indices;
    for (int j = 0; j < kRings - kFirstRing; ++j) {
        for (int i = 0; i < kSegments; ++i) {
            auto a = static_cast<std::uint32_t>(j * (kSegments + 1) + i);
            auto b = a + kSegments + 1;
            indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vector3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return shader_.build("sky", shaders::skyVertex, shaders::skyFragment);
}

SkyDrawer::~SkyDrawer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[2] = {vertices_, indices_};
    glDeleteBuffers(2, buffers);
}

Vector3 SkyDrawer::belowColor(const FrameView& view) {
    // The sky program's colour for directions 15 degrees and more below the horizon.
    return view.horizonColor * 0.85f;
}

void SkyDrawer::draw(const FrameView& view) {
    // Drawn after the world, at the far plane, so only uncovered pixels are shaded.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("u_viewProjection"), 1, GL_FALSE,
                       &view.viewProjection.m[0][0]);
    set(shader_.uniform("u_eye"), view.eye);
    set(shader_.uniform("u_skyColor"), view.skyColor);
    set(shader_.uniform("u_horizonColor"), view.horizonColor);
    set(shader_.uniform("u_sunDirection"), view.sunDirection);
    set(shader_.uniform("u_sunColor"), view.sunColor);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace bl::app
