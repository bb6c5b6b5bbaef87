/*
 * Keeps one vehicle's fuel count and draws it on the HUD. The flight controller subtracts from
 * CurrentFuel directly, so the gauge is redrawn every physics step instead of on change. A dry
 * helicopter tank asks the gameplay controller for its refuel panel, while a boat tank registers
 * itself as Instance.
 */
#include "game/vehicles/gasoline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/game_canvas.h"

namespace game {

bl::Ref<Gasoline> Gasoline::Instance;

namespace {

// Rounds to the nearest whole number; in the default rounding mode halves go to the even one, so
// 2.5 reads "2".
std::string whole(float v) {
    return std::to_string(static_cast<int>(std::nearbyint(v)));
}

}  // namespace

void Gasoline::awake() {
    if (!helicopterTank) Instance = this;
}

void Gasoline::onDestroy() {
    // A tank that registered later keeps its place when an older one is destroyed.
    if (Instance == this) Instance.reset();
}

void Gasoline::start() {
    if (canvas && canvas->Text_CurrentFuel) canvas->Text_CurrentFuel->text = whole(CurrentFuel);
    UpdateGauge();
}

void Gasoline::Add_Gassoline(int Amount, bl::AudioClipRef clip) {
    // The surplus is lost: 95 plus 10 with a capacity of 100 gives 100.
    CurrentFuel = std::min(CurrentFuel + static_cast<float>(Amount), FuelCapacity);
    if (audioSource_Gasoline) {
        if (audioSource_Gasoline->isPlaying()) audioSource_Gasoline->stop();
        if (clip) audioSource_Gasoline->playOneShot(clip);
    }
    if (boatBody) boatBody->setConstraints(bl::kConstraintsNone);
    UpdateGauge();
}

void Gasoline::UpdateGauge() {
    // Comes before the canvas check, so a tank without a HUD is also brought back to 0 after
    // burning slightly past it.
    if (CurrentFuel <= 0) CurrentFuel = 0;
    if (!canvas) return;
    // A zero capacity reads as empty instead of dividing by zero. With 50 of 200 the share is 0.25
    // and the slider goes to 25.
    const float share = FuelCapacity > 0 ? CurrentFuel / FuelCapacity : 0;
    if (canvas->Image_CurrentFuel) canvas->Image_CurrentFuel->setFillAmount(share);
    if (canvas->Rem_CurrentFuel) canvas->Rem_CurrentFuel->text = whole(CurrentFuel) + "%";
    if (canvas->Slider_CurrentFuel) canvas->Slider_CurrentFuel->setValue(share * 100);
    if (!helicopterTank && canvas->Text_CurrentFuel) {
        canvas->Text_CurrentFuel->text = whole(CurrentFuel);
    }
}

void Gasoline::fixedUpdate() {
    UpdateGauge();
}

void Gasoline::update() {
    if (!helicopterTank || CurrentFuel > 0) return;
    GameController* game = GameController::instance.get();
    // This runs every frame while the tank is dry; HeliFuelOnetime holds the panel call back once
    // it is set.
    if (game && game->InHelicopter() && !game->HeliFuelOnetime) game->HeliFuelRefilPanel();
}

}  // namespace game
