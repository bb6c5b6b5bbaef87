#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "game/vehicles/radar_item.h"

namespace bl {
class Image;
}

namespace game {

// The small radar in the corner of the HUD: a blip for every listed object (enemies, pick-ups)
// near enough to the player, placed as seen from above with the player's heading up.
class RadarSystem : public bl::Component {
  public:
    static bl::Ref<RadarSystem> Instance;

    struct TypeInfo {
        RadarItem::Type Type;
        bl::Color Icon;
    };

    bl::Ref<bl::GameObject> PlayerTarget;
    bl::Ref<bl::GameObject> PlayerCamera;
    float RadarDistance = 250;
    bl::Ref<bl::Image> Background;
    bl::Ref<bl::Image> PlayerView;  // the view cone
    bl::Ref<bl::GameObject> Root;   // the blips' parent
    std::vector<TypeInfo> RadarTypeInfo;
    // Each listed object and its blip.
    std::map<bl::GameObject*, std::pair<bl::Ref<bl::GameObject>, bl::Ref<bl::GameObject>>>
        TargetList;

    void AddTarget(RadarItem& item);
    void AddTarget(bl::GameObject* object, RadarItem::Type type);
    void RemoveTarget(bl::GameObject* object);
    void SetPlayer(bl::GameObject& player);
    void DeletePlayer(bl::GameObject& player);
    bl::Color GetIconInfo(RadarItem::Type type) const;
    // The blip of a listed object, or null.
    bl::GameObject* blipOf(const bl::GameObject* object) const;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;
};

}  // namespace game
