#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;

// The gameplay scene as a player meets it (the missions' fixture: the ad facade with every unit
// filled, both analytics services, the opening cut scene seen). A case boards a vehicle, lets
// the boarding interstitial go by, and then watches which ad a step asks for, which events it
// sends and what the screen shows.
class RideTest : public MissionsTest {
  public:
    // Holds `key` for `frames` frames.
    void tap(Key key, int frames = 1) {
        Input& in = game.engine().input();
        in.setKey(key, true);
        game.step(frames);
        in.setKey(key, false);
    }
    // Holds the axis at `value` for `frames` frames.
    void hold(const char* axis, float value, int frames) {
        Input& in = game.engine().input();
        in.setAxis(axis, value);
        game.step(frames);
        in.setAxis(axis, 0);
    }

  protected:
    // Walks to `at` and presses the entry button the zone shows there; the boarding
    // interstitial goes by, and from then on ads come unpaced.
    void board(std::string_view at, std::string_view button) {
        scene.walkTo(at);
        ASSERT_TRUE(game.click(std::string("TpsCanvas/") + std::string(button))) << button;
        game.step(1);
        pastTheAd();
        ads->NextAdTimmer = false;
    }
    // The full-screen ad the facade was asked for and has not shown yet, if any.
    std::optional<ADType> askedAd() const {
        if (!ads->AdYetToDisplayed) return std::nullopt;
        return ads->AdTypeToCall;
    }
    bool interactable(std::string_view path) {
        return scene.object(path).getComponent<Button>()->interactable;
    }
};

}  // namespace bl::test
