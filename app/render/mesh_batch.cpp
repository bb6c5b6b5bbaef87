/*
 * Empties the batches between frames and counts their instances; mesh keys persist, with lists
 * possibly empty.
 */
#include "app/render/mesh_batch.h"

namespace bl::app {

void MeshBatch::clear() {
    for (auto& [key, list] : meshes_)
        list.clear();
}

std::size_t MeshBatch::instanceCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : meshes_)
        n += list.size();
    return n;
}

}  // namespace bl::app
