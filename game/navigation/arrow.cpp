/*
 * Picks the material of the mesh beside it, or of the line when there is no mesh, and then changes
 * its pictures on a repeating timer that is only started once a material was found.
 */
#include "game/navigation/arrow.h"

#include "engine/log/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void Arrow::start() {
    if (auto* mesh = getComponent<bl::MeshRenderer>()) {
        mesh->material();
        mat = mesh->sharedMaterial();
    } else if (auto* line = getComponent<bl::LineRenderer>()) {
        mat = line->material;
    }
    if (!mat) {
        bl::logWarning("Arrow on '", gameObject().name(), "' has nothing drawn to change");
        return;
    }
    invokeRepeating("NextTexture", 0.5f, TextureChangeSpeed, &Arrow::NextTexture);
}

void Arrow::NextTexture() {
    if (ArrowTextures.empty() || !mat) return;
    // The index steps before it is read, so from 0 the first change shows entry 1; three pictures
    // run 1, 2, 0.
    currentNumber = (currentNumber + 1) % static_cast<int>(ArrowTextures.size());
    const std::string& texture = ArrowTextures[static_cast<std::size_t>(currentNumber)];
    mat->setTexture("_MainTex", texture);
    mat->setTexture("_EmissionMap", texture);
}

}  // namespace game
