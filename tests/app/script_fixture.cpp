/*
 * Builds a small scene whose widgets and script write what happens to them into the engine's
 * key-value store, so that a test can act on the scene and then read the effect from the store.
 * Widget callbacks write as they are called, while Mover polls the input on every update.
 * fixtureSession ties it together: it registers buildFixture under the scene name that
 * scriptedOptions asks for, and only then begins the session, since the first scene has to be
 * known by that point.
 */
#include "tests/app/script_fixture.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handler.h"

namespace bl::app::test {

namespace {

class Mover : public Component {
  public:
    void update() override {
        Engine& e = engine();
        Input& in = e.input();
        KeyValueStore& store = e.store();
        // The speed is 10 units per second whatever the frame time: an axis held at 1 for 60
        // frames of 1/60 s adds 1 * 1/60 * 10 each frame, 10 in all.
        transform().translate({in.getAxis("Horizontal") * e.time().deltaTime() * 10, 0, 0});
        if (in.getKeyDown(Key::E)) store.setInt("taps", store.getInt("taps") + 1);
        if (in.getButtonDown("Fire2")) store.setInt("fire", store.getInt("fire") + 1);
        if (in.getMouseButtonDown(0)) store.setInt("mouseDowns", store.getInt("mouseDowns") + 1);
        if (in.getKeyDown(Key::Space)) store.setInt("draw", e.random().range(0, 1000000));
        if (in.getKeyDown(Key::T)) {
            auto s = std::chrono::duration_cast<std::chrono::seconds>(
                e.clock().now().time_since_epoch());
            store.setString("seconds", std::to_string(s.count()));
        }
    }
};

class Pedal : public Component, public PointerHandler {
  public:
    void onPointerDown(const PointerEvent&) override { engine().store().setInt("pedal", 1); }
    void onPointerUp(const PointerEvent&) override { engine().store().setInt("pedal", 0); }
};

void buildFixture(World& world) {
    namespace ui = content::ui;
    GameObject& canvas = ui::canvas(world, "Ui");
    GameObject& panel = ui::layer(canvas, "Panel");
    KeyValueStore& store = world.engine().store();
    // The callbacks hold the store by reference, so it has to outlive the widgets built here.
    ui::button(panel, "Play", "PLAY", {{0.5f, 0.5f}, {0, -200}, {300, 80}}).onClick.add([&store] {
        store.setInt("clicks", store.getInt("clicks") + 1);
    });
    ui::button(panel, "Locked", "LOCKED", {{0.5f, 0.5f}, {0, -100}, {300, 80}}).interactable =
        false;
    ui::button(panel, "Hidden", "HIDDEN", {{0.5f, 0.5f}, {0, 0}, {300, 80}})
        .gameObject()
        .setActive(false);
    ui::slider(panel, "Volume", {{0.5f, 0.5f}, {0, 100}, {400, 40}}, 1)
        .onValueChanged.add([&store](float v) { store.setFloat("musicVolume", v); });
    GameObject& name = ui::rect(panel, "Name", {{0.5f, 0.5f}, {0, 180}, {400, 60}});
    name.addComponent<InputField>().onEndEdit.add(
        [&store](std::string text) { store.setString("userName", text); });
    GameObject& pedal = ui::rect(panel, "Pedal", {{1, 1}, {-20, -20}, {120, 160}});
    pedal.addComponent<Pedal>();
    ui::image(panel, "Gauge", {{0, 0}, {20, 20}, {200, 30}}, Color::white()).setFillAmount(0.25f);
    ui::label(panel, "Title", "BLUELIGHT", {{0.5f, 0}, {0, 40}, {600, 80}});
    GameObject& off = world.createObject("Off");
    world.createObject("Child", &off.transform());
    // Only the parent is switched off. Child keeps its own flag and is inactive through Off alone,
    // which lookups report differently from an object that is itself inactive.
    off.setActive(false);
    world.createObject("Mover").addComponent<Mover>();
}

}  // namespace

Options scriptedOptions() {
    Options o;
    o.headless = true;
    o.script = "fixture.txt";
    o.scene = "Fixture";
    o.seed = 1;
    o.seedGiven = true;
    return o;
}

std::unique_ptr<GameSession> fixtureSession(const Options& options,
                                            const std::function<void(GameSession&)>& beforeBegin) {
    auto session = std::make_unique<GameSession>(options);
    session->engine().log().setEchoLevel(LogLevel::Warning);
    session->engine().scenes().registerScene("Fixture", 9, buildFixture);
    if (beforeBegin) beforeBegin(*session);
    std::string error;
    // EXPECT_TRUE records a failed begin with its reason but does not leave the function, so the
    // session is returned even then. ASSERT_TRUE would not compile here, because it returns
    // without a value.
    EXPECT_TRUE(session->begin(error)) << error;
    return session;
}

}  // namespace bl::app::test
