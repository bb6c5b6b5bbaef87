#pragma once

namespace bl {
class World;
}

namespace bl::test {

// A street corner with one of each thing the renderer draws: the sun, the sky and fog, static
// blocks and roads, water, a police car, a car, a motorbike, a helicopter, a boat, a person, a
// dog, trees and lamps, a route of arrows and smoke, seen by a camera down the street.
void buildStreetScene(World& world);

}  // namespace bl::test
