#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/gameplay_events.h"

namespace game {

enum class SirenMode { Off = 0, On = 1 };

// The light bar of a police car: while on, its red lamps flash in even seconds and its blue
// lamps in odd ones, each lit for one 50-ms slot in three. The siren button, the missions and
// leaving the car switch it through the last light bar that started (`Instace`), which always
// works the light bar of the car the player drives and the scene's one siren sound.
class MySiren : public bl::Component {
  public:
    static bl::Ref<MySiren> Instace;

    SirenMode sirenMode = SirenMode::Off;
    std::vector<bl::Ref<bl::Light>> redLights;
    std::vector<bl::Ref<bl::Light>> blueLights;
    // The drawn light bar: its material's "_SirenRed" and "_SirenBlue" follow the lamps.
    bl::Ref<bl::MeshRenderer> lightBar;
    // The next press of the siren button turns the siren on.
    bool OnSiren = true;
    // Shared by every light bar: the scene's siren sound, and the HUD button whose first child
    // shows "off" and second "on".
    bl::Ref<bl::AudioSource> SirenSound;
    bl::Ref<bl::GameObject> SirenButton;

    void start() override;
    void update() override;

    void SetSiren(SirenMode state) { sirenMode = state; }
    // The siren button: lights and sound on, or both off. Nothing on foot.
    void SirenChange();
    void OnMissionAcceptSiren();
    void OnMissionCompleteSiren();
    // While another sound screen is up: the sound paused and back, when the lights are on.
    void SoundOff();
    void SoundON();

    // The light bar of the car the player drives, or null.
    MySiren* driven() const;

  private:
    void showButton(bool on);
    void carLeft(const VehicleLeft& e);
    EventSubscriptions subscriptions_;
};

}  // namespace game
