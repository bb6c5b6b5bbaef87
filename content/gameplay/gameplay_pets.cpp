#include "content/gameplay/gameplay_pets.h"

#include <string>
#include <vector>

#include "content/audio/sound_bank.h"
#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/character/char_stats.h"
#include "game/character/dog_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"

namespace content {

using game::CharStats;
using game::dogController;
using game::HudKeyBindings;

namespace {

using bl::GameObject;

// A tennis ball: light, bouncy enough to roll on after it lands.
bl::Template ballTemplate() {
    return bl::Template("Ball", [](GameObject& ball) {
        auto& shape = ball.addComponent<bl::SphereCollider>();
        shape.setRadius(0.15f);
        auto& body = ball.addComponent<bl::Rigidbody>();
        body.setMass(1);
        body.setDrag(0.4f);
        auto& r = ball.addComponent<bl::MeshRenderer>();
        r.shape = bl::Shape::Sphere;
        r.size = {0.3f, 0.3f, 0.3f};
        r.material().setColor(bl::Color::hex(0xd7f03c));
    });
}

}  // namespace

void buildPetPlay(GameplayBuild& b, GameObject& page) {
    CharStats& officer = b.officer;
    const bl::Template ball = ballTemplate();
    std::vector<bl::Ref<GameObject>> throwButtons;
    for (std::size_t i = 0; i < officer.Pets.size(); ++i) {
        GameObject* pet = officer.Pets[i].get();
        if (!pet) continue;
        auto& dog = pet->addComponent<dogController>();
        dog.player = &officer.gameObject();
        dog.playerAnim = officer.gameObject().getComponent<bl::Animator>();
        // The model stands on its own origin, beside and a step ahead of the officer.
        dog.distanceFromPlayer = 1.1f;
        dog.forwardDistance = 0.6f;
        dog.upwardDistance = 0;
        dog.walkSpeedThreshold = 2.5f;  // the officer walks at about 2 m/s and runs at 5
        dog.followSpeed = 6;
        dog.dogAnimator = &pet->addComponent<bl::Animator>();
        dog.ballPrefab = ball;
        auto& bark = pet->addComponent<bl::AudioSource>();
        bark.clip = SoundBank::dogBark();
        dog.dogSound = &bark;

        // Hung from the top, under the offer clock: on a wide phone the canvas is short, and a
        // place measured from the bottom put it under the clock.
        bl::Button& throwButton =
            ui::button(page, "ThrowBallButton" + std::to_string(i), "THROW BALL",
                       {{0, 0}, {50, 200}, {230, 80}}, ui::palette::accept, 24);
        onClick(throwButton, dog, &dogController::ballThrowing);
        officer.BallThroughText.emplace_back(&ui::label(throwButton.gameObject(), "BallText", "02",
                                                        {{1, 0}, {6, -6}, {56, 40}}, 24,
                                                        ui::palette::gold));
        GameObject& wait =
            ui::rect(throwButton.gameObject(), "Wait", {{0.5f, 0.5f}, {0, 0}, {230, 80}},
                     {0.05f, 0.07f, 0.12f, 0.96f});
        ui::label(wait, "Label", "FETCHING...", {{0.5f, 0.5f}, {0, 0}, {220, 80}}, 22,
                  ui::palette::dim);
        wait.setActive(false);
        officer.Pets_Wait_Image.emplace_back(&wait);
        officer.Pets_btn.emplace_back(&throwButton.gameObject());
        throwButton.gameObject().setActive(pet->activeSelf());
        throwButtons.emplace_back(&throwButton.gameObject());
    }
    page.addComponent<HudKeyBindings>().bind({bl::Key::T}, "", throwButtons);
}

}  // namespace content
