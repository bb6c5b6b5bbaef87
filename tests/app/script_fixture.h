#pragma once

#include <functional>
#include <memory>

#include "app/game_session.h"
#include "app/options.h"

namespace bl::app::test {

// The options of a scripted run of the fixture scene: saves in memory, the manual wall clock,
// seed 1.
Options scriptedOptions();

// A session whose first scene is "Fixture": a canvas "Ui" with a panel of widgets
//   Ui/Panel/Play      a button captioned "PLAY" (its label is Play/Label); adds 1 to "clicks"
//   Ui/Panel/Locked    a button that is not interactable
//   Ui/Panel/Hidden    an inactive button
//   Ui/Panel/Volume    a slider 0..1 that saves "musicVolume"
//   Ui/Panel/Name      an input field that saves "userName" when the edit ends
//   Ui/Panel/Pedal     an on-screen control; "pedal" is 1 while it is held
//   Ui/Panel/Gauge     an image filled to 0.25
//   Ui/Panel/Title     a label "BLUELIGHT"
// an inactive root "Off" with a child "Child", and "Mover", a script that reads the input each
// frame: it moves along x with the "Horizontal" axis, counts presses of E ("taps"), of the
// button "Fire2" ("fire") and of the left mouse button ("mouseDowns"), saves a random draw on
// Space ("draw") and the wall-clock seconds on T ("seconds").
// `beforeBegin` runs before the scene is built (to start a recorder, say).
std::unique_ptr<GameSession> fixtureSession(
    const Options& options = scriptedOptions(),
    const std::function<void(GameSession&)>& beforeBegin = nullptr);

}  // namespace bl::app::test
