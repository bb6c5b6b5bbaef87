#pragma once

namespace bl::motorbike {

class BikeCameraHud;

// The points inside the bike's camera-and-HUD script where the game adds its own work: fuel,
// the jump and reset buttons and whatever else rides on the HUD's fields. The game installs
// one set on its HUD (BikeCameraHud::hooks); every default does nothing.
class BikeHudHooks {
  public:
    virtual ~BikeHudHooks() = default;

    // Each frame, after the HUD has refreshed BikeSpeed and the speedometer from the bike (also
    // while the bike stands parked: the hook decides what riding means to the game).
    virtual void updated(BikeCameraHud& /*hud*/) {}
    // The HUD's jump button was pressed.
    virtual void jumpPressed(BikeCameraHud& /*hud*/) {}
    // The HUD's reset button was pressed.
    virtual void resetPressed(BikeCameraHud& /*hud*/) {}
};

}  // namespace bl::motorbike
