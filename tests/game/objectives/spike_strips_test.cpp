/*
 * Lays spike strips under assembled cars and checks what each car's tag changes: flattened tyres,
 * a dented body, the stored damage mark, and the halt of a car carrying a stopper. A car is built
 * and settled first, then a strip is placed relative to where it stands, and a few steps run so
 * that the contact is handled before results are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/gameplay/police_tool_templates.h"
#include "engine/store/key_value_store.h"
#include "game/objectives/karvo_spike_strip.h"
#include "game/objectives/spike_strip.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_damage.h"
#include "packages/carphysics/car_wheel.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

using game::Karvo_SpikeStrip;

// An open stretch of road in the test city.
const Vector3 kRoad{60, 0.4f, -100};

class SpikeStrips : public InGameplay {
  protected:
    // A car standing on the road with the tag given, settled on its wheels.
    carphysics::CarController& carAt(Vector3 at, const char* tag, bool stopper = false) {
        GameObject& car = game.world().createObject(std::string(tag) + "Car");
        car.transform().setPosition(at);
        carphysics::assembleDrivableCar(car);
        car.setTag(tag);
        if (stopper) car.addComponent<game::SpikeStrip>();
        // Half a second lets the car drop onto its wheels. stripAhead measures from this resting
        // pose, so a car still falling would put the strip at the wrong height.
        game.runFor(0.5);
        return *car.getComponent<carphysics::CarController>();
    }
    // The strip dropped across the road `ahead` metres in front of `car`'s centre.
    GameObject& stripAhead(carphysics::CarController& car, float ahead) {
        const Transform& t = car.transform();
        // The offset follows the car's own forward direction, so the strip lies the same way under
        // it whichever way the car faces, 0.3 m below its origin.
        GameObject& strip = content::policeSpikeStrip().instantiate(
            game.world(), t.position() + t.forward() * ahead - Vector3{0, 0.3f, 0}, t.rotation());
        game.step(3);
        return strip;
    }
    static int flat(const carphysics::CarController& car) {
        int n = 0;
        for (const carphysics::CarWheel* w : car.wheels())
            n += w->deflated();
        return n;
    }
};

TEST_F(SpikeStrips, TheStripFlattensOnlyTheTyresOfEnemyCarsLyingOnIt) {
    struct Case {
        const char* name;
        const char* tag;
        float stripAhead;  // metres from the car's centre
        int flatTyres;
        bool dented;
    };
    // The axles stand 1.35 m either side of the centre.
    const Case cases[] = {
        {"an enemy's front wheels on it", "Enemy", 1.35f, 2, true},
        {"under an enemy's middle: no tyre on it", "Enemy", 0, 0, false},
        {"a traffic car", "TrafficCars", 1.35f, 0, false},
        {"the player's own car", "Player", 1.35f, 0, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carphysics::CarController& car = carAt(kRoad + Vector3{x, 0, 0}, c.tag);
        // Earlier cars and strips stay in the world, so the cases stand 12 m apart, at offsets 0,
        // 12, 24 and 36.
        x += 12;
        stripAhead(car, c.stripAhead);
        EXPECT_EQ(flat(car), c.flatTyres);
        const auto* damage = car.damage();
        ASSERT_NE(damage, nullptr);
        // The dent may still be forming after three steps, so either state counts.
        EXPECT_EQ(damage->deformingNow || damage->deformation() > 0, c.dented);
    }
}

TEST_F(SpikeStrips, AnyCarButThePlayersMarksTheStripAsHit) {
    // Starting from 5 shows that the 0 below was written when the strip appeared, and is not just
    // an unset key.
    scene.store().setInt("damage", 5);
    carphysics::CarController& player = carAt(kRoad, "Player");
    stripAhead(player, 1.35f);
    EXPECT_EQ(scene.store().getInt("damage"), 0) << "a new strip starts clean";
    carphysics::CarController& traffic = carAt(kRoad + Vector3{12, 0, 0}, "TrafficCars");
    stripAhead(traffic, 1.35f);
    EXPECT_EQ(scene.store().getInt("damage"), 1);
}

TEST_F(SpikeStrips, AnEnemyCarWithAStopperIsHeldWhereItMeetsTheStrip) {
    carphysics::CarController& enemy = carAt(kRoad, "Enemy", true);
    carphysics::CarController& other = carAt(kRoad + Vector3{12, 0, 0}, "TrafficCars", true);
    EXPECT_TRUE(enemy.enabled());
    stripAhead(enemy, 1.35f);
    stripAhead(other, 1.35f);
    EXPECT_FALSE(enemy.enabled());
    EXPECT_TRUE(enemy.body()->isKinematic());
    // The stopper answers to the strip (an "Enemy" body), whatever its own car is tagged.
    EXPECT_FALSE(other.enabled());
}

TEST_F(SpikeStrips, AVideoRepairBlowsThePlayersTyresUpAgain) {
    scene.enterCar();
    carphysics::CarController& car = scene.car();
    for (carphysics::CarWheel* w : car.wheels())
        w->deflate();
    // Twenty metres ahead keeps the strip off the tyres; it is laid so that instance is set before
    // the repair.
    stripAhead(car, 20);
    ASSERT_NE(Karvo_SpikeStrip::instance, nullptr);
    scene.health().RepairAfterAdd();
    EXPECT_EQ(flat(car), 0);
    EXPECT_TRUE(car.damage()->repaired);
}

}  // namespace
}  // namespace bl::test
