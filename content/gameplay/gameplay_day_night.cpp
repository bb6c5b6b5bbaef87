/*
 * Creates the DayNight object, whose cycle is given the sun's light, the scene lighting and a rain
 * emitter of its own. The Sun and Lighting objects are found by name, so they have to exist first;
 * if one is missing, its field stays unset.
 */
#include "content/gameplay/gameplay_day_night.h"

#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "game/gameplay/day_night_cycle.h"

namespace content {

void buildDayNight(GameplayBuild& b) {
    bl::World& world = b.world;
    bl::GameObject& o = world.createObject("DayNight");
    auto& cycle = o.addComponent<game::DayNightCycle>();
    if (bl::GameObject* sun = world.findIncludingInactive("Sun"))
        cycle.sun = sun->getComponent<bl::Light>();
    if (bl::GameObject* sky = world.findIncludingInactive("Lighting"))
        cycle.lighting = sky->getComponent<bl::SceneLighting>();

    bl::GameObject& drops = world.createObject("Rain", &o.transform());
    auto& rain = drops.addComponent<bl::ParticleSystem>();
    rain.effect = bl::ParticleEffect::Rain;
    rain.loop = true;
    rain.playOnAwake = false;
    rain.duration = 10;
    rain.wind = {2.2f, 0, 1.1f};
    // Inactive as well as not playing on awake, so the rain needs both its object switched on and
    // a start.
    drops.setActive(false);
    cycle.rain = &rain;
}

}  // namespace content
