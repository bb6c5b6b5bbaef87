#include "content/gameplay/gameplay_street_reactions.h"

#include <string>

#include "content/audio/sound_bank.h"
#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/gameplay/emoji_true.h"
#include "game/gameplay/game_controller.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// Under the HUD's buttons, so a touch still reaches them through the cracks.
constexpr int kGlassOrder = 5;

// Angry red, shocked yellow, sad blue: a round face with eyes, floating over the object.
constexpr Color kFaces[3] = {Color::hex(0xe5392b), Color::hex(0xffc928), Color::hex(0x3f8ce8)};

GameObject& emoji(GameObject& over, int i, float height, float scale) {
    GameObject& face =
        over.world().createObject("Emoji" + std::to_string(i + 1), &over.transform());
    face.transform().setLocalPosition({0, height, 0});
    auto& head = face.addComponent<bl::MeshRenderer>();
    head.shape = bl::Shape::Sphere;
    head.size = Vector3::one() * 0.9f * scale;
    head.castShadows = false;
    head.material().setColor(kFaces[i]);
    const Color c = kFaces[i];
    head.material().setColor("_EmissionColor", {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1});
    // Eyes on both sides, so the face looks at the player from either way along the road.
    for (float front : {-0.38f, 0.38f}) {
        for (float side : {-0.18f, 0.18f}) {
            GameObject& eye = over.world().createObject("Eye", &face.transform());
            eye.transform().setLocalPosition(Vector3{side, 0.12f, front} * scale);
            auto& r = eye.addComponent<bl::MeshRenderer>();
            r.shape = bl::Shape::Sphere;
            r.size = Vector3::one() * 0.16f * scale;
            r.castShadows = false;
            r.material().setColor(Color::hex(0x1a1a1a));
        }
    }
    face.setActive(false);
    return face;
}

void react(GameObject& object, float height) {
    object.addComponent<game::EmojiTrue>().Emoji = emojiFaces(object, height);
    object.addComponent<bl::AudioSource>();
}

}  // namespace

std::vector<bl::Ref<GameObject>> emojiFaces(GameObject& over, float height, float scale) {
    std::vector<bl::Ref<GameObject>> faces;
    for (int i = 0; i < 3; ++i)
        faces.emplace_back(&emoji(over, i, height, scale));
    return faces;
}

void buildStreetReactions(GameplayBuild& b) {
    bl::World& world = b.world;
    GameController& game = b.game;

    GameObject& glass = ui::canvas(world, "GlassBroken", kGlassOrder);
    bl::Image& cracks = ui::image(glass, "Cracks", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                  {0.92f, 0.96f, 1.0f, 0.85f}, "cracks");
    cracks.raycastTarget = false;
    glass.setActive(false);
    game.GlassBroken = &glass;
    // Four knocks and two horns: the street shouts back now and then.
    game.TrafficCollisionSound = {SoundBank::crash(), SoundBank::horn(), SoundBank::crash(),
                                  SoundBank::crash(), SoundBank::horn(), SoundBank::crash()};

    if (GameObject* works = world.findIncludingInactive("Roadworks")) react(*works, 2.6f);
    for (const bl::Ref<GameObject>& car : game.EnvirnmentCars) {
        if (car && car->name() == "ParkedCar") react(*car, 2.8f);
    }
}

}  // namespace content
