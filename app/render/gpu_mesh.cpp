/*
 * Uploads a mesh once and draws copies of it in two ways. Both share the vertex and index buffers
 * but have a vertex array each: one also reads the model matrix and look from an instance buffer,
 * the other leaves those attributes disabled so that constants supply them. A GL context must be
 * current from construction to destruction.
 */
#include "app/render/gpu_mesh.h"

#include <cstddef>

namespace bl::app {

namespace {

// Records into whichever vertex array is bound, so the caller binds one first. Each attribute
// remembers the array buffer bound when it is set, and the index buffer binding belongs to the
// vertex array too.
void bindVertices(GLuint vertexBuffer, GLuint indexBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    vertexAttribute(attrib::position, 3, GL_FLOAT, sizeof(MeshVertex),
                    offsetof(MeshVertex, position));
    vertexAttribute(attrib::normal, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &instancedVao_);
    glBindVertexArray(instancedVao_);
    bindVertices(vertexBuffer_, indexBuffer_);
    // The mesh attributes keep their own buffer; only the attributes set from here on read
    // instances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes one location per column: locations 5 to 8 at byte offsets 0, 16, 32
    // and 48. The three looks follow at 64, 68 and 72, which fills the 76 bytes of an instance.
    for (GLuint c = 0; c < 4; ++c) {
        vertexAttribute(attrib::model + c, 4, GL_FLOAT, sizeof(InstanceData), c * 4 * sizeof(float),
                        true);
    }
    const GLuint looks[3] = {attrib::color, attrib::emission, attrib::surface};
    for (std::size_t i = 0; i < 3; ++i) {
        vertexAttribute(looks[i], 4, GL_UNSIGNED_BYTE, sizeof(InstanceData),
                        offsetof(InstanceData, look) + i * 4, true);
    }

    glGenVertexArrays(1, &singleVao_);
    glBindVertexArray(singleVao_);
    bindVertices(vertexBuffer_, indexBuffer_);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &instancedVao_);
    glDeleteVertexArrays(1, &singleVao_);
    GLuint buffers[3] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
}

void GpuMesh::drawInstanced(const std::vector<InstanceData>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    // Growing to twice the need spares a reallocation when the count creeps up: 100 instances make
    // room for 200, and later draws up to 200 only overwrite the front. The buffer does not
    // shrink.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(instancedVao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    // With no vertex array bound, a later index buffer bind cannot change this one.
    glBindVertexArray(0);
}

// These values belong to the context, not to a vertex array, so they stay until set again.
void GpuMesh::setConstantInstance(const InstanceData& instance) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4fv(attrib::model + c, instance.model.m[c]);
    // Matches the normalised bytes of the instanced path, so both ways look alike: 51 becomes 0.2.
    auto unit = [](const std::uint8_t* b, GLuint at) {
        glVertexAttrib4f(at, b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f);
    };
    unit(instance.look.color, attrib::color);
    unit(instance.look.emission, attrib::emission);
    unit(instance.look.surface, attrib::surface);
}

void GpuMesh::drawEach(const std::vector<InstanceData>& instances) {
    glBindVertexArray(singleVao_);
    for (const InstanceData& i : instances) {
        setConstantInstance(i);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

}  // namespace bl::app
