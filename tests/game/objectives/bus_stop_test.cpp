#include "content/gameplay/bus_stops.h"
#include "game/objectives/bus_stop_area_script.h"
#include "game/objectives/bus_stop_script.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::BusStopAreaScript;
using game::BusStopScript;
namespace {

// The bay's heading rule: parallel to the avenue either way round within the tolerance, never
// across it.
TEST(BusStopBay, ParallelEitherWayWithinTheTolerance) {
    BusStopAreaScript bay;
    bay.angleDifferenceTolarance = 15;
    struct Case {
        float vehicleYaw, bayYaw;
        bool aligned;
    };
    const Case cases[] = {
        {0, 90, true},    {180, 90, true}, {-180, 90, true}, {14, 90, true},     {194, 90, true},
        {16, 90, false},  {90, 90, false}, {270, 90, false}, {345.5f, 90, true}, {166, 90, true},
        {164, 90, false}, {90, 0, true},   {-90, 0, true},
    };
    for (const Case& c : cases) {
        const float theta = BusStopAreaScript::headingError(c.vehicleYaw, c.bayYaw);
        EXPECT_GE(theta, 0) << c.vehicleYaw;
        EXPECT_LT(theta, 360) << c.vehicleYaw;
        EXPECT_EQ(bay.aligned(theta), c.aligned) << c.vehicleYaw << " in a bay at " << c.bayYaw;
    }
}

// The player's car in the first bay: where it stands, which way it faces and how fast it goes,
// and what the bay does with it over a second of physics steps.
struct BayCase {
    const char* name;
    float yaw;
    float across;  // metres off the bay's middle, across the avenue
    float speed;   // m/s along its heading
    bool stops;
};
const BayCase kBays[] = {
    {"ParallelSlow", 0, 0, 1, true},      {"ReversedSlow", 180, 0, 1, true},
    {"ParallelTooFast", 0, 0, 12, false}, {"AcrossSlow", 270, 0, 1, false},
    {"OffCentre", 0, 1.5f, 1, false},
};

class BusStopScene : public InGameplay, public ::testing::WithParamInterface<BayCase> {};

TEST_P(BusStopScene, TheBayBrakesAndBringsAParallelSlowCarToRest) {
    const BayCase& c = GetParam();
    GameObject& stop = scene.object("BusStops/BusStop1");
    auto* area = stop.getComponentInChildren<BusStopAreaScript>();
    auto* owner = stop.getComponent<BusStopScript>();
    ASSERT_TRUE(area && owner);
    const Vector3 bay = content::BusStops::bays()[0];
    GameObject& car = scene.object("SparePoliceCar");
    auto* body = car.getComponent<Rigidbody>();
    const Quaternion facing = Quaternion::euler(0, c.yaw, 0);
    auto place = [&](Vector3 at) {
        body->setPosition(at + Vector3{c.across, 0.2f, 0});
        body->setRotation(facing);
        body->setVelocity(facing * Vector3::forward() * c.speed);
        body->setAngularVelocity({});
    };
    // Speed on the ground plane: a car on its wheels always shows a little vertical speed.
    auto flat = [&] {
        const Vector3 v = body->velocity();
        return Vector3{v.x, 0, v.z}.magnitude();
    };
    // The same car on an open stretch of the avenue, for comparison.
    place(bay + Vector3{0, 0, 90});
    game.step(6);
    const float open = flat();
    place(bay);
    game.step(6);
    const float inBay = flat();
    EXPECT_LT(inBay, open * 0.95f) << "braked in the bay whatever its heading";
    game.runFor(1.5);
    EXPECT_EQ(owner->stops() > 0, c.stops);
    if (c.stops) {
        EXPECT_LT(flat(), 1e-3f);
        // Held at rest while it stays.
        game.runFor(0.5);
        EXPECT_LT(flat(), 1e-3f);
    }
    if (c.across != 0) {
        EXPECT_TRUE(area->mr()->enabled()) << "the bay shows off-centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Avenue, BusStopScene, ::testing::ValuesIn(kBays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameplay, ABusStopsSignTurnsGreenWhileSomethingIsInTheBay) {
    GameObject& cube = scene.object("BusStops/BusStop1/Bay/Cube");
    const Vector3 bay = content::BusStops::bays()[0];
    GameObject& car = scene.object("SparePoliceCar");
    car.getComponent<Rigidbody>()->setPosition(bay + Vector3{0, 0.2f, 0});
    game.step(3);
    auto colour = [&] { return cube.getComponent<MeshRenderer>()->material().color(); };
    EXPECT_EQ(colour(), Color::hex(0x3be070));
    car.getComponent<Rigidbody>()->setPosition(bay + Vector3{0, 0.2f, 60});
    game.step(3);
    EXPECT_EQ(colour(), Color::hex(0xffd24a));
}

}  // namespace
}  // namespace bl::test
