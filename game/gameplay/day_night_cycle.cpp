/*
 * Turns a clock in minutes into the scene's light direction, colours and lamp state. lookAt
 * depends only on its two arguments, and apply copies its result onto whichever of the sun,
 * lighting and street lamp references are set. update advances the clock and applies it, while
 * lateUpdate handles only the rain's position and velocity. start must load the time before it
 * calls setRaining, which applies the look at once.
 */
#include "game/gameplay/day_night_cycle.h"

#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/state/keys.h"

namespace game {

namespace {

using bl::Color;

// Rows must run in ascending minutes from 0 to 1440 with no two equal, since lookAt divides by the
// gap between neighbours.
struct Key {
    float minutes;
    Color sky, fog, ambient;
};

// The sky through the day; between two rows it blends.
const std::array<Key, 8> kDay = {{
    {0, Color::hex(0x0a1022), Color::hex(0x121a30), {0.1f, 0.11f, 0.17f, 1}},
    {5 * 60, Color::hex(0x0a1022), Color::hex(0x121a30), {0.1f, 0.11f, 0.17f, 1}},
    {6 * 60 + 30, Color::hex(0xf0a070), Color::hex(0xe8b890), {0.32f, 0.3f, 0.32f, 1}},
    {8 * 60, Color::hex(0x8fc5ee), Color::hex(0xb9d4e8), {0.45f, 0.47f, 0.52f, 1}},
    {17 * 60, Color::hex(0x8fc5ee), Color::hex(0xb9d4e8), {0.45f, 0.47f, 0.52f, 1}},
    {18 * 60 + 45, Color::hex(0xe07a50), Color::hex(0xd89a7a), {0.3f, 0.26f, 0.3f, 1}},
    {20 * 60 + 15, Color::hex(0x0a1022), Color::hex(0x121a30), {0.1f, 0.11f, 0.17f, 1}},
    {24 * 60, Color::hex(0x0a1022), Color::hex(0x121a30), {0.1f, 0.11f, 0.17f, 1}},
}};

Color blend(Color a, Color b, float t) {
    return {bl::mathf::lerp(a.r, b.r, t), bl::mathf::lerp(a.g, b.g, t),
            bl::mathf::lerp(a.b, b.b, t), 1};
}

// Eases from 0 at edge0 to 1 at edge1, flat at both ends and clamped outside them. The edges must
// differ. For example, smooth(0, 10, 2) has t = 0.2 and gives 0.04 * 2.6 = 0.104.
float smooth(float edge0, float edge1, float x) {
    const float t = bl::mathf::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Rain greys the sky and dims the light.
constexpr Color kOvercast = Color::hex(0x7d8690);

}  // namespace

DayNightCycle::Look DayNightCycle::lookAt(float minutes, bool raining) {
    float t = std::fmod(minutes, kMinutesPerDay);
    // fmod keeps the sign of its input, so -60 stays -60 until this makes it 1380, which is 23:00.
    if (t < 0) t += kMinutesPerDay;
    Look look;
    for (std::size_t i = 0; i + 1 < kDay.size(); ++i) {
        if (t > kDay[i + 1].minutes) continue;
        // At 17:45, t is 1065 between rows 1020 and 1125, so f = 45 / 105, about 0.43 of the way
        // to dusk.
        const float f = (t - kDay[i].minutes) / (kDay[i + 1].minutes - kDay[i].minutes);
        look.sky = blend(kDay[i].sky, kDay[i + 1].sky, f);
        look.fog = blend(kDay[i].fog, kDay[i + 1].fog, f);
        look.ambient = blend(kDay[i].ambient, kDay[i + 1].ambient, f);
        break;
    }
    // The sun rises in the east at six, stands highest (62 degrees) at noon, sets at six.
    const float arc = std::sin(bl::mathf::pi * (t - 6 * 60) / (12 * 60));
    const float sunUp = arc * 62;
    // With a limit of 6 degrees the lamps go off at about 6:22 and come on at about 17:38.
    look.lampsLit = sunUp < kLampsBelow;
    if (sunUp > 0) {
        look.elevation = sunUp;
        look.heading = 90 + 180 * (t - 6 * 60) / (12 * 60);
        look.intensity = 1.1f * smooth(0, 10, sunUp);
        const float low = 1 - smooth(4, 25, sunUp);  // warmer near the horizon
        look.light = blend(Color::white(), Color::hex(0xffb070), low);
    } else {
        look.moon = true;
        look.elevation = 40;
        look.heading = 200;
        // Sun and moon both fade to zero at the horizon, so the jump from the sun's heading of 270
        // to the moon's 200 happens while the light is dark.
        look.intensity = 0.22f * smooth(0, 8, -sunUp);
        look.light = Color::hex(0x9fb4ff);
    }
    if (raining) {
        // Cloud as bright as the hour: grey by day, near black by night.
        const float day = look.moon ? 0.12f : 0.12f + 0.88f * look.intensity / 1.1f;
        const Color cloud{kOvercast.r * day, kOvercast.g * day, kOvercast.b * day, 1};
        look.sky = blend(look.sky, cloud, 0.7f);
        look.fog = blend(look.fog, cloud, 0.7f);
        // Dimmed last, because the cloud's brightness above is derived from the clear-sky
        // intensity. Rain at noon gives day = 1 and an intensity of 1.1 * 0.45 = 0.495.
        look.intensity *= 0.45f;
    }
    return look;
}

void DayNightCycle::start() {
    const bl::KeyValueStore& store = engine().store();
    const int saved = store.getInt(Keys::TimeOfDay, kNoon);
    timeOfDay = saved >= 0 && saved < kMinutesPerDay ? saved : kNoon;
    setRaining(store.getInt(Keys::Rain, 0) != 0);
}

void DayNightCycle::setRaining(bool on) {
    raining = on;
    if (bl::ParticleSystem* r = rain.get()) {
        r->gameObject().setActive(raining);
        if (raining) {
            r->play();
        } else {
            r->stop();
        }
    }
    // Places the rain now instead of at the next frame, or clears rainPlaced_ when the rain is
    // off, so that the next rain starts without an old camera position.
    lateUpdate();
    apply();
}

void DayNightCycle::update() {
    timeOfDay += minutesPerSecond * engine().time().deltaTime();
    timeOfDay = std::fmod(timeOfDay, static_cast<double>(kMinutesPerDay));
    apply();
}

void DayNightCycle::lateUpdate() {
    // The rain falls around whatever camera draws, after the cameras have moved.
    bl::ParticleSystem* r = rain.get();
    if (!r || !raining) {
        rainPlaced_ = false;
        return;
    }
    const bl::Camera* eye = bl::Camera::main(gameObject().world());
    if (!eye) return;
    const bl::Vector3 at = eye->transform().position() + bl::Vector3{0, 9, 0};
    r->transform().setPosition(at);
    // A frozen game holds the streaks as they are, like the drops.
    const float dt = engine().time().deltaTime();
    if (rainPlaced_ && dt > 0) {
        const bl::Vector3 moved = (at - rainWas_) / dt;
        // A cut leaves the velocity as it was, and the new position is still stored below, so the
        // next frame measures motion from the new camera. At 0.02 s a frame, the limit of 90 m/s
        // is a move of 1.8 m.
        if (moved.magnitude() <= kCut) {
            r->velocity = bl::Vector3::lerp(r->velocity, moved, 1 - std::exp(-dt / kRainFollow));
        }
    } else if (!rainPlaced_) {
        r->velocity = {};
    }
    rainWas_ = at;
    rainPlaced_ = true;
}

void DayNightCycle::apply() {
    const Look look = lookAt(static_cast<float>(timeOfDay), raining);
    if (bl::Light* l = sun.get()) {
        l->transform().setRotation(bl::Quaternion::euler(look.elevation, look.heading, 0));
        l->intensity = look.intensity;
        l->color = look.light;
    }
    if (bl::SceneLighting* s = lighting.get()) {
        s->sky = look.sky;
        s->fogColor = look.fog;
        s->ambient = look.ambient;
    }
    if (bl::GameObject* pools = streetLights.get()) {
        // Called every frame, so the lamps are switched only when their state differs.
        if (pools->activeSelf() != look.lampsLit) pools->setActive(look.lampsLit);
    }
}

}  // namespace game
