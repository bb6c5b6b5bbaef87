#pragma once

namespace bl {
class GameObject;
class Slider;
}  // namespace bl

namespace content {

struct ArmedHud;
struct HelicopterParts;

// The helicopter's and the boats' HUD pages, laid out for thumbs: the stick under the left thumb
// (the helicopter's throttle beside it), the machine gun and the missiles under the right, the
// radar in the top left corner, fuel and health along the top.
// Each fills in the (hidden) page the vehicle HUD made for it; the radar scans around the
// vehicle's outside camera.
ArmedHud buildHelicopterHud(bl::GameObject& page, bl::Slider& lift,
                            const HelicopterParts& helicopter);
ArmedHud buildBoatHud(bl::GameObject& page, bl::GameObject& cameraRig);

}  // namespace content
