#pragma once

namespace bl {
class World;
namespace sceneloader {
class SceneLoader;
}
}  // namespace bl

namespace content {

// The scene loader with its full loading screen (slideshow, tips, bar, music), kept across
// scene changes. A second build finds the first loader and removes itself.
bl::sceneloader::SceneLoader& buildLoadingScreen(bl::World& world);

}  // namespace content
