#pragma once

#include "content/gameplay/gameplay_scene_defaults.h"

namespace bl {
class World;
}

namespace content {

struct GameplaySceneOptions {
    bool renderers = true;  // tests leave the city's drawing out
    bool navMesh = true;    // and its navigation mesh
    int trafficCars = GameplaySceneDefaults::trafficCars;
    int pedestrians = GameplaySceneDefaults::pedestrians;  // none without the navigation mesh

    // The scene as the tests build it: no drawing, no navigation mesh, no traffic.
    static GameplaySceneOptions headless() { return {false, false, 0}; }
};

// The gameplay scene: the city with the officer and his vehicles, traffic and parked cars, the
// helicopter on its pad and the boats at the quay, the cameras, the HUDs and the dialogs, all
// wired to the gameplay controller.
void buildGameplay(bl::World& world);
void buildGameplayScene(bl::World& world, const GameplaySceneOptions& options);

}  // namespace content
