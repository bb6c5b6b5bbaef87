/*
 * Sets up the officer and the uniforms and pets he can pick. For each uniform it adds a material
 * and a figure in the street, and for each pet a companion under the officer and a double in the
 * street. The lists in CharStats are filled in table order, so a DogId's ID is also the index into
 * them. Choices already in use at the start are hidden in the street.
 */
#include "content/gameplay/gameplay_officer.h"

#include <string>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_places.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "game/character/char_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/state/dog_id.h"
#include "packages/character/character_builder.h"
#include "packages/character/character_controller.h"

namespace content {

using game::CharStats;
using game::DogId;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// The name also goes into the names of the scene objects: "Buddy" gives "PetBuddy" and
// "StreetPetBuddy".
struct Pet {
    const char* name;
    Color coat;
};
// Pet 0 walks with the officer from the start; 1, 2 and 3 cost a video the first time.
constexpr Pet kPets[] = {{"Buddy", Color::hex(0xc8a064)},
                         {"Tiger", Color::hex(0xe08a2a)},
                         {"Croc", Color::hex(0x4d7a3a)},
                         {"Wolf", Color::hex(0x8b8f96)}};
// The officer's uniforms; he starts in the first, the others stand on the pavement.
constexpr Color kOutfits[] = {Color::hex(0x1c3a8a), Color::hex(0x2d2f36), Color::hex(0x6b7f3a)};
// Both counts follow their tables, so a new entry is built without touching the loops, but
// GameplayPlaces must have a spot for its index.
constexpr int kPetCount = static_cast<int>(std::size(kPets));
constexpr int kOutfitCount = static_cast<int>(std::size(kOutfits));

void place(GameObject& o, GameplayPlaces::Spawn at) {
    o.transform().setPositionAndRotation(at.position, at.rotation);
}

// Callers pass an offset of half the height, such as 0.9 for a person of 1.8, so the feet rest at
// the object's origin.
bl::MeshRenderer& figure(GameObject& o, const char* model, Vector3 size, Vector3 offset) {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.model = model;
    r.size = size;
    r.offset = offset;
    return r;
}

// A volume in the street that offers what stands in it; its DogId names the choice.
void offer(GameObject& o, const char* tag, int id) {
    o.setTag(tag);
    o.addComponent<DogId>().ID = id;
    auto& zone = o.addComponent<bl::SphereCollider>();
    // Centred 0.8 m up, the sphere reaches about 1.4 m outward at ground level.
    zone.setRadius(1.6f);
    zone.setCenter({0, 0.8f, 0});
    // As a trigger it notices the officer without blocking his way.
    zone.setIsTrigger(true);
}

}  // namespace

void buildOfficer(GameplayBuild& b) {
    bl::World& world = b.world;
    CharStats& stats = b.officer;
    GameObject& officer = stats.gameObject();
    place(officer, GameplayPlaces::officerStart());
    bl::character::CharacterSetup setup;
    setup.colour = kOutfits[0];
    bl::character::assembleCharacter(officer, setup);
    // Has to follow assembleCharacter, which provides the controller; the result is used
    // unchecked. TpsCam must be set by then.
    officer.getComponent<bl::character::CharacterController>()->cameraRig = b.game.TpsCam;
    if (bl::Transform* model = officer.transform().find("Model")) {
        stats.characterRenderers = {model->gameObject().getComponent<bl::MeshRenderer>()};
    }
    b.game.CharPlayer = &officer;

    for (int i = 0; i < kOutfitCount; ++i) {
        stats.CharacterMaterials.push_back(
            bl::makeMaterial("Uniform" + std::to_string(i), kOutfits[i]));
        GameObject& spare = world.createObject("SpareOfficer" + std::to_string(i));
        place(spare, GameplayPlaces::characterSpot(i));
        // Uses the material pushed just above, so the figure wears exactly the uniform it offers.
        figure(spare, "person", {0.6f, 1.8f, 0.4f}, {0, 0.9f, 0})
            .setSharedMaterial(stats.CharacterMaterials.back());
        offer(spare, "Character", i);
        stats.AllDommyCharacters.emplace_back(&spare);
        // He already wears uniform 0, so its figure starts hidden but keeps its slot in the list.
        if (i == 0) spare.setActive(false);
    }

    for (int i = 0; i < kPetCount; ++i) {
        const Pet& pet = kPets[i];
        stats.PetsNames.emplace_back(pet.name);
        GameObject& companion =
            world.createObject(std::string("Pet") + pet.name, &officer.transform());
        // A local position under the officer, so the pet moves and turns with him.
        companion.transform().setLocalPosition({1.1f, 0, 0.4f});
        figure(companion, bl::models::dog, {0.4f, 0.6f, 0.9f}, {0, 0.3f, 0})
            .material()
            .setColor(pet.coat);
        companion.setActive(i == 0);
        stats.Pets.emplace_back(&companion);

        GameObject& street = world.createObject(std::string("StreetPet") + pet.name);
        place(street, GameplayPlaces::petSpot(i));
        figure(street, bl::models::dog, {0.4f, 0.6f, 0.9f}, {0, 0.3f, 0})
            .material()
            .setColor(pet.coat);
        offer(street, "Pet", i);
        // The opposite of the companion's test: pet 0 is at his side and absent from the street,
        // the others the reverse.
        street.setActive(i != 0);
        stats.DemoPets.emplace_back(&street);
    }
}

}  // namespace content
