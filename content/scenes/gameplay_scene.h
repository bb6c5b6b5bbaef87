#pragma once

namespace bl {
class World;
}

namespace content {

struct GameplaySceneOptions {
    bool renderers = true;  // tests leave the city's drawing out
    bool navMesh = true;    // and its navigation mesh
    int trafficCars = 24;
};

// The gameplay scene: the city with the officer and his vehicles, traffic and parked cars, the
// helicopter on its pad and the boats at the quay, the cameras, the HUDs and the dialogs, all
// wired to the gameplay controller.
void buildGameplay(bl::World& world);
void buildGameplayScene(bl::World& world, const GameplaySceneOptions& options);

}  // namespace content
