/*
 * Manages two depth textures drawn from the sun: index 0 keeps static scenery between frames,
 * index 1 holds a copy of it plus moving casters. ensure must succeed first, since the passes use
 * its framebuffers and size. The matrix from fit then goes to beginStatic, which decides whether
 * map 0 can be kept; beginMoving builds map 1 on top of it, and end restores the drawing state.
 * current_ records which map the frame ended up with.
 */
#include "app/render/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"

namespace bl::app {

namespace {

// The window moves in steps of this share of the map's reach.
constexpr float kStepShare = 1.0f / 8;

}  // namespace

ShadowMap::~ShadowMap() {
    release();
}

// GL ignores zero names, so this also works before any map exists. Clearing drawn_ makes
// beginStatic draw again, as new textures hold no scenery.
void ShadowMap::release() {
    glDeleteFramebuffers(2, framebuffer_.data());
    glDeleteTextures(2, texture_.data());
    framebuffer_ = {};
    texture_ = {};
    size_ = 0;
    current_ = 0;
    drawn_ = false;
}

bool ShadowMap::ensure(int size, bool smooth) {
    if (size == size_ && smooth == smooth_) return size_ > 0;
    release();
    if (size <= 0) return false;
    glGenTextures(2, texture_.data());
    glGenFramebuffers(2, framebuffer_.data());
    bool ok = true;
    for (std::size_t i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, texture_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a linear lookup blends four pass-or-fail results; without it the
        // shader reads raw depth, which needs nearest filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE,
                        smooth ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_[i], 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        logWarning("shadows are off: the GPU has no ", size, "-texel depth map");
        release();
        return false;
    }
    size_ = size;
    smooth_ = smooth;
    return true;
}

Matrix4 ShadowMap::fit(const FrameView& view, float distance, int size) {
    // The window runs from 0.2 of the distance behind the eye to the full distance ahead: at 100
    // m, the centre is 40 m ahead and the reach 60 m.
    float reach = distance * 0.6f;
    Vector3 center = view.eye + view.forward * (distance * 0.4f);
    Quaternion q = Quaternion::lookRotation(-view.sunDirection, Vector3::up());
    // The centre snaps to the middle of a step in the sun's frame, so it lies up to half a step
    // off the camera's: the window reaches that much further. The step is whole texels.
    float radius = reach * (1 + kStepShare / 2);
    float texel = 2 * radius / static_cast<float>(std::max(size, 1));
    // For reach 60 and size 1024, radius is 63.75, a texel about 0.125 m, and the step 60 texels,
    // about 7.5 m.
    float step = std::max(1.0f, std::floor(reach * kStepShare / texel)) * texel;
    Vector3 local = q.inverse() * center;
    local.x = (std::floor(local.x / step) + 0.5f) * step;
    local.y = (std::floor(local.y / step) + 0.5f) * step;
    // Depth is snapped too, so the matrix stays bit for bit the same within a step and beginStatic
    // can match it.
    local.z = std::floor(local.z / step) * step;
    center = q * local;
    // Deep enough to catch tall buildings and hills between the sun and the view.
    float depth = radius * 2 + 300;
    Matrix4 lightView = Matrix4::view(center + view.sunDirection * (radius + 300), q);
    return Matrix4::orthographic(-radius, radius, -radius, radius, 0.5f, depth) * lightView;
}

bool ShadowMap::beginStatic(const Matrix4& matrix, std::uint64_t version, bool reuse) {
    current_ = 0;
    if (reuse && drawn_ && version == version_ &&
        std::memcmp(&matrix.m[0][0], &matrix_.m[0][0], sizeof matrix.m) == 0) {
        return false;
    }
    matrix_ = matrix;
    version_ = version;
    drawn_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_[0]);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the sun so lit surfaces do not shadow themselves; end switches
    // it off.
    glPolygonOffset(2.0f, 4.0f);
    return true;
}

void ShadowMap::beginMoving() {
    current_ = 1;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_[1]);
    // A depth blit needs matching formats and GL_NEAREST. It overwrites the whole map, so no clear
    // is needed.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_[1]);
    glViewport(0, 0, size_, size_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::end(GLuint framebuffer, int width, int height) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

}  // namespace bl::app
