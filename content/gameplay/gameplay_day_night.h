#pragma once

namespace content {

struct GameplayBuild;

// The city's day and weather: the clock that moves the sun and colours the sky, and the rain
// that falls around the camera when the weather setting asks for it.
void buildDayNight(GameplayBuild& b);

}  // namespace content
