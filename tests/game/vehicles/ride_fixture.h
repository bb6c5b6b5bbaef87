#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

// The gameplay scene as the game builds it, with the ad facade (every unit filled, no pacing
// between ads, so each request is seen) and both analytics services; the opening cut scene has
// been seen. A case boards a vehicle, lets the boarding interstitial go by, and then watches
// which ad a step asks for, which events it sends and what the screen shows.
class RideTest : public AdsFixture {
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
    void SetUp() override {
        AdsFixture::SetUp();
        startedFacade();
        game.world().dontDestroyOnLoad(ads->gameObject());
        scene.store().setInt("FirstTimeInLife", 1);
        scene.build();
        gc = &scene.controller();
    }
    // Walks to `at` and presses the entry button the zone shows there.
    void board(std::string_view at, std::string_view button) {
        scene.walkTo(at);
        ASSERT_TRUE(game.click(std::string("TpsCanvas/") + std::string(button))) << button;
        game.step(1);
        pastTheAd();
        ads->NextAdTimmer = false;
    }

    void pastTheAd() {
        for (int guard = 0; guard < 4000 && (panelUp() || adShowing() || timeScale() != 1); ++guard)
            game.step(1);
    }
    // The full-screen ad the facade was asked for and has not shown yet, if any.
    std::optional<ADType> askedAd() const {
        if (!ads->AdYetToDisplayed) return std::nullopt;
        return ads->AdTypeToCall;
    }
    std::size_t logged(const char* event, const std::string& service = "") {
        return journal->countOf(event, service);
    }
    bool interactable(std::string_view path) {
        return scene.object(path).getComponent<Button>()->interactable;
    }

    GameplayScene scene{game, journal};
    GameController* gc = nullptr;
};

}  // namespace bl::test
