/*
 * Each frame the vertical axis and the tank's state pick one target pitch, and the sound's pitch
 * creeps toward it at a fixed rate instead of jumping.
 */
#include "game/vehicles/boat_engine_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "game/vehicles/gasoline.h"

namespace game {

void BoatEngineSound::update() {
    if (!engineSound) return;
    moveInput = engine().input().getAxis("Vertical");
    const Gasoline* tank = fuel ? fuel.get() : Gasoline::Instance.get();
    float target = 0;
    if (tank && !tank->empty()) {
        if (moveInput > 0) target = maxPitch;
        if (moveInput < 0) target = minPitch;
    }
    // With the defaults, a climb from silence at 0 to 1.5 takes 15 seconds.
    engineSound->pitch = bl::mathf::moveTowards(engineSound->pitch, target,
                                                pitchChangeSpeed * engine().time().deltaTime());
}

}  // namespace game
