#include "content/gameplay/street_furniture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_pedestrians.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/character/pedestrian.h"
#include "game/gameplay/emoji_true.h"
#include "game/gameplay/street_prop.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using content::FurnitureKind;
using game::GameplayEvents;
using game::Pedestrian;
using game::StreetProp;
namespace {

// The city with the officer in the police car, which is set going along the kerb into one
// street object: a bin, a bench, a hydrant or a lamp post. A passer-by stands 12 m from it.
class StreetFurniture : public ::testing::Test {
  protected:
    HeadlessGame game;
    GameplayScene scene{game};
    std::vector<Vector3> heard;  // the crashes told to the street
    game::EventSubscriptions listen;

    void SetUp() override {
        scene.build();
        // No offer calls in the middle (their panel holds the game).
        scene.controller().gameObject().getComponent<game::AutoAdWithSpin>()->SpinTimerIsRuning =
            false;
        scene.enterCar();
        GameplayEvents& board = GameplayEvents::of(game.engine());
        listen.on<game::StreetCrash>(board, board.streetCrash, [this](const game::StreetCrash& e) {
            heard.push_back(e.position);
        });
    }

    // The `n`th of a kind (from 1), on the pavement of the `n`th block.
    GameObject& nth(FurnitureKind kind, int n) {
        if (kind == FurnitureKind::LampPost)
            return scene.object("StreetLamps").transform().child((n - 1) * 8)->gameObject();
        return scene.object(std::string("StreetFurniture/") + content::furnitureLook(kind).name +
                            std::to_string(n));
    }
    // Sets the car going along the kerb at `speed`, its bumper `gap` metres short of `o`.
    void aimAt(GameObject& o, float gap) {
        const Vector3 along = o.transform().right();
        const float half = content::furnitureLook(kindOf(o)).size.x * 0.5f;
        Rigidbody& body = *scene.object("PoliceCar").getComponent<Rigidbody>();
        body.setPosition(o.transform().position() - along * (2.2f + half + gap) +
                         Vector3{0, 0.6f, 0});
        body.setRotation(Quaternion::lookRotation(along));
        body.setVelocity({});
        body.setAngularVelocity({});
        body.wakeUp();
    }
    static FurnitureKind kindOf(const GameObject& o) {
        for (FurnitureKind k : {FurnitureKind::Bin, FurnitureKind::Bench, FurnitureKind::Hydrant}) {
            if (o.name().rfind(content::furnitureLook(k).name, 0) == 0) return k;
        }
        return FurnitureKind::LampPost;
    }
    // One face shown, over where `at` stood.
    bool faceOver(Vector3 at) {
        GameObject& holder = scene.object("StreetFaces");
        int shown = 0;
        for (int i = 0; i < holder.transform().childCount(); ++i)
            shown += holder.transform().child(i)->gameObject().activeSelf() ? 1 : 0;
        const Vector3 d = holder.transform().position() - at;
        return shown == 1 && std::abs(d.x) < 0.01f && std::abs(d.z) < 0.01f && d.y > 1;
    }
};

TEST_F(StreetFurniture, EachKindReactsToTheCarAsItsWeightAndTheSpeedOfTheHitSay) {
    enum class Sound { None, Bump, Crash };
    struct Case {
        FurnitureKind kind;
        float speed;  // m/s the car runs into it at
        const char* tag;
        bool loose;      // knocked loose (a body now), and off where it stood
        bool over;       // lying over
        Sound sound;     // on the object's own speaker
        bool crash;      // the screen cracks, a face pops up over it, the street hears it
        float keepsMin;  // the car's speed 0.1 s after the hit over its speed before, between
        float keepsMax;
    };
    const Case cases[] = {
        {FurnitureKind::Bin, 0.6f, "Player", true, false, Sound::None, false, 0.5f, 1.2f},
        {FurnitureKind::Bin, 2, "Player", true, false, Sound::Bump, false, 0.7f, 1.2f},
        {FurnitureKind::Bin, 12, "Player", true, true, Sound::Crash, true, 0.85f, 1.1f},
        {FurnitureKind::Bench, 2, "Player", true, false, Sound::Bump, false, 0.6f, 1.2f},
        {FurnitureKind::Bench, 12, "Player", true, false, Sound::Crash, true, 0.8f, 1.1f},
        {FurnitureKind::Hydrant, 2, "Player", true, false, Sound::Bump, false, 0.5f, 1.2f},
        {FurnitureKind::Hydrant, 12, "Player", true, true, Sound::Crash, true, 0.75f, 1.1f},
        {FurnitureKind::LampPost, 2, "Player", false, false, Sound::Bump, false, -0.5f, 0.4f},
        {FurnitureKind::LampPost, 5, "Player", false, false, Sound::Crash, true, -0.5f, 0.4f},
        {FurnitureKind::LampPost, 15, "Player", true, true, Sound::Crash, true, 0.7f, 1.05f},
        // Another car's knock is no crash of the player's.
        {FurnitureKind::Hydrant, 12, "TrafficCars", true, true, Sound::Bump, false, 0.75f, 1.1f},
    };
    GameObject& car = scene.object("PoliceCar");
    auto* body = car.getComponent<Rigidbody>();
    int used[4] = {};
    for (const Case& c : cases) {
        const std::string name = std::string(content::furnitureLook(c.kind).name) + " at " +
                                 std::to_string(c.speed) + " by " + c.tag;
        SCOPED_TRACE(name);
        // A fresh one of its kind for each case.
        GameObject& o = nth(c.kind, ++used[static_cast<int>(c.kind)]);
        auto* prop = o.getComponent<StreetProp>();
        auto* sound = o.getComponent<AudioSource>();
        ASSERT_NE(prop, nullptr);
        ASSERT_NE(sound, nullptr);
        ASSERT_FALSE(prop->loose());
        ASSERT_NE(o.getComponent<game::EmojiTrue>(), nullptr);
        const Vector3 home = o.transform().position();
        const Vector3 along = o.transform().right();
        const Vector3 size = content::furnitureLook(c.kind).size;
        heard.clear();
        // A passer-by on the pavement behind the kerb's line.
        Pedestrian& walker = content::placePedestrian(
            game.world(), nullptr, "Walker", {home, 60, 54},
            home - along * 12 - o.transform().forward() * 2, 0, false, Color::white());
        car.setTag(c.tag);
        aimAt(o, 0.4f);
        game.step(1);
        ASSERT_FALSE(scene.active("GlassBroken"));
        ASSERT_EQ(walker.state(), Pedestrian::State::Walking);

        // Driven at the speed (the throttle held) until it touches, then left to roll.
        float before = 0, after = 0;
        int hitAt = -1;
        std::size_t shots = 0;
        float volume = 0;
        for (int i = 0; i < 90; ++i) {
            if (hitAt < 0) body->setVelocity(along * c.speed + Vector3{0, body->velocity().y, 0});
            const float speed = Vector3::dot(body->velocity(), along);
            game.step(1);
            if (hitAt < 0 && (prop->loose() || !sound->oneShots().empty() ||
                              Vector3::dot(body->velocity(), along) < c.speed * 0.9f)) {
                hitAt = i;
                before = speed;
            }
            if (hitAt >= 0 && i == hitAt + 6) after = Vector3::dot(body->velocity(), along);
            if (!sound->oneShots().empty() && shots == 0) volume = sound->oneShots()[0].volume;
            shots = std::max(shots, sound->oneShots().size());
        }
        ASSERT_GE(hitAt, 0) << "the car reached it";
        EXPECT_LT(hitAt, 45);
        const Sound got = shots == 0 ? Sound::None : volume < 0.99f ? Sound::Bump : Sound::Crash;
        EXPECT_EQ(got, c.sound);
        EXPECT_LE(shots, 1u) << "one sound for one knock"
                             << (shots > 1 ? sound->oneShots()[1].volume : 0) << " first "
                             << volume;
        EXPECT_EQ(prop->loose(), c.loose);
        EXPECT_EQ(o.getComponent<Rigidbody>() != nullptr, c.loose);
        const float moved = Vector3::distance(o.transform().position(), home);
        if (c.loose)
            EXPECT_GT(moved, 0.2f) << "knocked off its place";
        else
            EXPECT_LT(moved, 1e-3f) << "it stands";
        EXPECT_EQ(o.transform().up().y < 0.5f, c.over) << o.transform().up().y;
        EXPECT_EQ(scene.active("GlassBroken"), c.crash);
        EXPECT_EQ(faceOver(home), c.crash);
        EXPECT_EQ(heard.size(), c.crash ? 1u : 0u);
        EXPECT_EQ(walker.state(),
                  c.crash ? Pedestrian::State::Startled : Pedestrian::State::Walking);
        EXPECT_EQ(walker.emojiShown() >= 0, c.crash);
        const float keeps = before > 0 ? after / before : 0;
        EXPECT_GE(keeps, c.keepsMin) << after << " of " << before;
        EXPECT_LE(keeps, c.keepsMax) << after << " of " << before;
        // Behind the car: nothing ever inside it.
        const Vector3 local = car.transform().inverseTransformPoint(o.transform().position() +
                                                                    Vector3{0, size.y * 0.5f, 0});
        EXPECT_FALSE(std::abs(local.x) < 0.6f && std::abs(local.z) < 1.6f)
            << "inside the car " << local.x << "," << local.y << "," << local.z;

        game.world().destroy(walker.gameObject());
        body->setVelocity({});
        // The faces and the cracks go before the next.
        game.runFor(2.2, 0.1);
        car.setTag("Player");
    }
}

// Knocked loose, a bin lies where it fell while the player is about; once the cameras are far
// off, and not before its half minute, it stands in its place again, in the way as before.
TEST_F(StreetFurniture, AKnockedObjectIsPutBackUnseenAfterHalfAMinute) {
    GameObject& bin = nth(FurnitureKind::Bin, 1);
    auto* prop = bin.getComponent<StreetProp>();
    const Vector3 home = bin.transform().position();
    Rigidbody& car = *scene.object("PoliceCar").getComponent<Rigidbody>();
    const Vector3 along = bin.transform().right();
    aimAt(bin, 0.2f);
    const auto gameTime = [&] { return game.engine().time().time(); };
    double knockedAt = -1;
    for (int i = 0; i < 30 && knockedAt < 0; ++i) {
        car.setVelocity(along * 8);
        game.step(1);
        if (prop->loose()) knockedAt = gameTime();
    }
    ASSERT_GE(knockedAt, 0);
    car.setVelocity({});
    // Coarse frames where nothing is due.
    const auto until = [&](double t, double frame) {
        while (gameTime() < t - frame)
            game.step(1, frame);
        while (gameTime() < t)
            game.step(1);
    };
    until(knockedAt + StreetProp::kBackSeconds - 0.05, 0.1);
    EXPECT_TRUE(prop->loose()) << "not before its time";
    until(knockedAt + StreetProp::kBackSeconds + 2.1, 0.1);
    EXPECT_TRUE(prop->loose()) << "not while the player's camera is by it";
    ASSERT_NE(bin.getComponent<Rigidbody>(), nullptr);

    car.setPosition(home - along * 90 + Vector3{0, 0.6f, 0});
    game.runFor(2.5);
    EXPECT_FALSE(prop->loose());
    EXPECT_EQ(bin.getComponent<Rigidbody>(), nullptr) << "a collider of its own again";
    EXPECT_LT(Vector3::distance(bin.transform().position(), home), 1e-3f);
    EXPECT_NEAR(bin.transform().up().y, 1, 1e-4f);

    // Standing in the physics again, for the next knock.
    bool found = false;
    for (Collider* c : Physics::overlapSphere(home + Vector3{0, 0.5f, 0}, 0.1f, kAllLayers,
                                              QueryTriggers::Ignore))
        found = found || &c->gameObject() == &bin;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace bl::test
