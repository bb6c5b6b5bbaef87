#include "app/render/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace bl::app {

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

bool ShadowMap::ensure(int size, bool smooth) {
    if (size == size_ && smooth == smooth_) return size_ > 0;
    release();
    if (size <= 0) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE,
                    smooth ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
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
    float radius = distance * 0.6f;
    Vector3 center = view.eye + view.forward * (distance * 0.4f);
    Quaternion q = Quaternion::lookRotation(-view.sunDirection, Vector3::up());
    // Snap the centre to the texel grid in the sun's frame.
    float texel = 2 * radius / static_cast<float>(std::max(size, 1));
    Vector3 local = q.inverse() * center;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = q * local;
    // Deep enough to catch tall buildings and hills between the sun and the view.
    float depth = radius * 2 + 300;
    Matrix4 lightView = Matrix4::view(center + view.sunDirection * (radius + 300), q);
    return Matrix4::orthographic(-radius, radius, -radius, radius, 0.5f, depth) * lightView;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::end(GLuint framebuffer, int width, int height) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

}  // namespace bl::app
