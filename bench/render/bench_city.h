#pragma once

namespace bl {
class World;
}

namespace bl::bench {

// A city-like static scene for the render benchmark, from a small table: a grid of blocks,
// each with a pavement, a few buildings and trees, roads with lane marks between them, a
// harbour, and a camera over a street. About 600 static renderers.
void buildBenchCity(World& world);

}  // namespace bl::bench
