#pragma once

#include "engine/scene/template.h"

namespace content {

// What the car and the motorbike drop in front of them: a ramp to jump from, and a spike strip
// across the lane (tagged "Enemy", a trigger that flattens the tyres of enemy cars and stops the
// cars that carry a stopper).
bl::Template policeCarRamp();
bl::Template policeSpikeStrip();

}  // namespace content
