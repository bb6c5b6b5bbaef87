#pragma once

namespace bl {
class GameObject;
class World;
}  // namespace bl

namespace content {

// The persistent sound manager with its three music objects and the phone ring tone. Every
// scene that can start the game brings one; the first to wake is kept.
bl::GameObject& buildSoundManager(bl::World& world);

}  // namespace content
