/*
 * Keeps a list of objects with one blip each, and places the blips around the player's vehicle
 * every physics step. AddTarget() creates a hidden blip under `Root`; fixedUpdate() then shows,
 * hides and moves it, and drops entries whose object is gone. Nothing is updated until SetPlayer()
 * names a vehicle, which also switches on the panel holding the radar.
 */
#include "game/vehicles/radar_system.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

bl::Ref<RadarSystem> RadarSystem::Instance;

namespace {

constexpr float kBlipSize = 12;  // canvas units, before the blip's 1.5 scale

}  // namespace

void RadarSystem::awake() {
    Instance = this;
}

void RadarSystem::onDestroy() {
    // A radar that woke later may have taken over `Instance`; only its current holder clears it.
    if (Instance == this) Instance.reset();
}

void RadarSystem::AddTarget(RadarItem& item) {
    AddTarget(&item.gameObject(), item.TargetType);
}

// The first entry of the type wins. An unlisted type takes the colour of the first entry, or white
// if the list is empty.
bl::Color RadarSystem::GetIconInfo(RadarItem::Type type) const {
    for (const TypeInfo& info : RadarTypeInfo) {
        if (info.Type == type) return info.Icon;
    }
    return RadarTypeInfo.empty() ? bl::Color::white() : RadarTypeInfo.front().Icon;
}

void RadarSystem::AddTarget(bl::GameObject* object, RadarItem::Type type) {
    // An object already listed keeps its blip and colour, so adding it twice is harmless.
    if (!object || TargetList.count(object) || !Root) return;
    bl::GameObject& blip = gameObject().world().createObject("RadarPoint", &Root->transform());
    auto& rect = blip.addComponent<bl::RectTransform>();
    rect.place({0.5f, 0.5f}, {0, 0}, {kBlipSize * 1.5f, kBlipSize * 1.5f});
    auto& icon = blip.addComponent<bl::Image>();
    icon.color = GetIconInfo(type);
    icon.sprite = "circle";
    icon.raycastTarget = false;
    // Hidden until fixedUpdate() has worked out its place, or it would show at the radar's centre.
    blip.setActive(false);
    TargetList[object] = {bl::Ref<bl::GameObject>(object), bl::Ref<bl::GameObject>(&blip)};
}

void RadarSystem::RemoveTarget(bl::GameObject* object) {
    auto it = TargetList.find(object);
    if (it == TargetList.end()) return;
    if (it->second.second) it->second.second->setActive(false);
    TargetList.erase(it);
}

bl::GameObject* RadarSystem::blipOf(const bl::GameObject* object) const {
    auto it = TargetList.find(const_cast<bl::GameObject*>(object));
    return it == TargetList.end() ? nullptr : it->second.second.get();
}

void RadarSystem::SetPlayer(bl::GameObject& player) {
    if (gameObject().parent()) gameObject().parent()->setActive(true);
    PlayerTarget = &player;
}

void RadarSystem::DeletePlayer(bl::GameObject& player) {
    // Only the vehicle now shown can switch the radar off, so a late call for the previous one
    // leaves the new one's radar running.
    if (PlayerTarget.get() != &player) return;
    if (gameObject().parent()) gameObject().parent()->setActive(false);
    PlayerTarget.reset();
}

void RadarSystem::fixedUpdate() {
    if (!PlayerTarget) return;
    const bl::Transform& player = PlayerTarget->transform();
    const float heading = player.eulerAngles().y;
    if (PlayerView && PlayerCamera) {
        const float look = PlayerCamera->transform().eulerAngles().y;
        // Turns the view marker by the camera's angle relative to the vehicle: heading 30 and
        // camera 75 give 45.
        PlayerView->transform().setLocalEulerAngles({0, 0, look - heading});
    }
    // The radar looks straight down from RadarDistance above each object, over the player; an
    // object shows while that eye is within 1.05 RadarDistance of it, which is about a third of
    // RadarDistance across the ground.
    const float half = Background && Background->getComponent<bl::RectTransform>()
                           ? Background->getComponent<bl::RectTransform>()->size.x * 0.5f
                           : 100;
    // From the right triangle of height RadarDistance and slant 1.05 RadarDistance: the root of
    // 0.1025 is about 0.32, so a RadarDistance of 100 reaches 32 m across the ground.
    const float reach = RadarDistance * std::sqrt(1.05f * 1.05f - 1);
    // The player's heading on the ground: forward is up on the radar.
    bl::Vector3 forward = player.forward();
    // Flattened and brought back to unit length, so a pitched vehicle does not shrink the
    // distances measured along it.
    forward.y = 0;
    forward = forward.normalized();
    const bl::Vector3 right{forward.z, 0, -forward.x};
    for (auto it = TargetList.begin(); it != TargetList.end();) {
        auto& [object, blip] = it->second;
        if (!object) {
            if (blip) blip->setActive(false);
            it = TargetList.erase(it);
            continue;
        }
        // Advanced before the checks below, so their `continue` cannot stall the loop; `object`
        // and `blip` still refer to this entry.
        ++it;
        if (!blip) continue;
        const bl::Vector3 at = object->transform().position();
        // The eye takes its height from the object, so a difference in altitude does not affect
        // whether it shows.
        const bl::Vector3 eye{player.position().x, at.y + RadarDistance, player.position().z};
        const bool near = bl::Vector3::distance(eye, at) < 1.05f * RadarDistance;
        blip->setActive(near);
        if (!near) continue;
        bl::Vector3 d = at - player.position();
        d.y = 0;
        const float rx = bl::Vector3::dot(d, right), rz = bl::Vector3::dot(d, forward);
        if (auto* rect = blip->getComponent<bl::RectTransform>()) {
            // Scales ground metres to the panel, the edge being `reach`: with a reach of 32 and a
            // half-width of 100, an object 16 m to the right lands at x = 50. The minus puts what
            // lies ahead at the top.
            rect->position = {rx / reach * half, -rz / reach * half};
        }
    }
}

}  // namespace game
