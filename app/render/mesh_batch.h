#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/render/instance_data.h"
#include "app/render/mesh_data.h"

namespace bl::app {

// Instances gathered per lit program and primitive mesh, so each mesh is drawn in one call.
class MeshBatch {
  public:
    using Key = std::pair<SurfaceClass, MeshKey>;

    void add(MeshKey mesh, const InstanceData& instance) {
        meshes_[{instance.look.surfaceClass(), mesh}].push_back(instance);
    }
    // Empties every list but keeps their memory for the next frame.
    void clear();
    std::size_t instanceCount() const;
    // By program, then by mesh.
    const std::map<Key, std::vector<InstanceData>>& meshes() const { return meshes_; }

  private:
    std::map<Key, std::vector<InstanceData>> meshes_;
};

}  // namespace bl::app
