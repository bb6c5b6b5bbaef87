/*
 * Draws a world's playing particle systems as instanced quads, with at most one draw call for each
 * of two blend modes. init() has to run first, with a GL context current, since it makes the
 * vertex array, buffer and shader the rest relies on. draw() fills the two member lists through
 * ParticleEffects::emit, sorts the blended one, sets the uniforms both share, then has drawList()
 * upload and draw each list through the same buffer. On the way out it sets blending off and depth
 * writes and face culling on, whatever they were before.
 */
#include "app/render/particle_drawer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/render/shader_sources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace bl::app {

bool ParticleDrawer::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Four floats are read from the three of `position`, so the fourth is `size`, which has to
    // stay right behind it in Particle.
    vertexAttribute(0, 4, GL_FLOAT, sizeof(Particle), offsetof(Particle, position), true);
    vertexAttribute(1, 4, GL_UNSIGNED_BYTE, sizeof(Particle), offsetof(Particle, color), true);
    vertexAttribute(2, 1, GL_FLOAT, sizeof(Particle), offsetof(Particle, softness), true);
    vertexAttribute(3, 3, GL_FLOAT, sizeof(Particle), offsetof(Particle, stretch), true);
    glBindVertexArray(0);
    return shader_.build("particle", shaders::particleVertex, shaders::particleFragment);
}

ParticleDrawer::~ParticleDrawer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void ParticleDrawer::draw(const World& world, const FrameView& view, float density) {
    additive_.clear();
    blended_.clear();
    for (const ParticleSystem* system : world.findObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        Vector3 origin = system->transform().position();
        if (Vector3::distance(origin, view.eye) > view.farClip) continue;
        // The address stays put while the system lives, so its pattern holds from frame to frame,
        // yet two systems with the same effect differ.
        auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(system) >> 4);
        ParticleEffects::emit(*system, origin, density, seed, additive_, blended_);
    }
    if (additive_.empty() && blended_.empty()) return;
    // Far smoke first, so nearer puffs cover it.
    auto depth = [&](const Particle& p) {
        return Vector3::dot(p.position - view.eye, view.forward);
    };
    // Only this list needs an order: added light sums to the same in any order.
    std::sort(blended_.begin(), blended_.end(),
              [&](const Particle& a, const Particle& b) { return depth(a) > depth(b); });

    shader_.use();
    glUniformMatrix4fv(shader_.uniform("u_viewProjection"), 1, GL_FALSE,
                       &view.viewProjection.m[0][0]);
    glUniform3f(shader_.uniform("u_right"), view.right.x, view.right.y, view.right.z);
    glUniform3f(shader_.uniform("u_up"), view.up.x, view.up.y, view.up.z);
    glUniform3f(shader_.uniform("u_eye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(shader_.uniform("u_fogColor"), view.fogColor.x, view.fogColor.y, view.fogColor.z);
    glUniform2f(shader_.uniform("u_fog"), view.fogStart, view.fogEnd);
    // A pixel's height a metre away, so a streak is never drawn thinner than a pixel.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // At one metre the view is 2 / m[1][1] metres high, so m[1][1] = 1 and 1000 rows give 0.002.
    // Both floors keep the divisor above zero.
    float pixel = 2.0f / (std::max(view.projection.m[1][1], 1e-3f) *
                          static_cast<float>(std::max(viewport[3], 1)));
    glUniform1f(shader_.uniform("u_pixel"), pixel);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Glow goes on after the smoke, so smoke never dims it, even when nearer.
    drawList(blended_, false);
    drawList(additive_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void ParticleDrawer::drawList(const std::vector<Particle>& particles, bool additive) {
    if (particles.empty()) return;
    if (additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1f(shader_.uniform("u_additive"), additive ? 1.0f : 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store for each list leaves the data of the draw before it intact.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(Particle)),
                 particles.data(), GL_STREAM_DRAW);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
}

}  // namespace bl::app
