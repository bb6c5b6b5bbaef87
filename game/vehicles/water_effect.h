#pragma once

#include "engine/core/component.h"
#include "engine/scene/template.h"

namespace bl {
class MeshRenderer;
}

namespace game {

// The sea's surface: its ripples drift, and what sinks into it ("Collapsable" wreckage and
// "Enemy" units) splashes and is gone 3 s later.
class WaterEffect : public bl::Component {
  public:
    bl::Ref<bl::MeshRenderer> rend;
    float scrollSpeed = 0.1f;
    bl::Template splashParticle;

    void update() override;
    void onCollisionEnter(const bl::Collision& collision) override;
    void onTriggerEnter(bl::Collider& other) override;

  private:
    void sink(bl::GameObject& object, bl::Collider* collider, float speed, bl::Vector3 at);
};

}  // namespace game
