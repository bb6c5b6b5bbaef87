/*
 * Drives the garage's paint editor in its scene: sliders, toggles, drop-downs, swatches, tabs and
 * keys. Edits travel two ways. A control writes to the vehicle's material at once, but a change
 * made on the material reaches the control only when the editor takes its once-a-second reading,
 * so the tests let that reading come round before they check a control. Tests on the fixture open
 * the panel first, and each has its own game, so no paint carries over. The last test builds a
 * bare world instead, to check that an open panel stops the orbit camera taking input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/focus_navigator.h"
#include "game/frontend/my_camera.h"
#include "game/frontend/player_selection.h"
#include "game/frontend/runtime_edit.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {
namespace {

using game::RuntimeEdit;

// The garage's paint shop on the vehicle on show.
class PaintShop : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { game.openScene("PlayerSelection"); }
    // Looked up by path on each call, so no pointer is kept between steps.
    RuntimeEdit& edit() {
        return *game.object("GarageCanvas/PaintShop").getComponent<RuntimeEdit>();
    }
    // Defaults to the car in Bay0, the vehicle on show when the scene opens. It does not follow
    // the selection: after NextButton a test must pass the new vehicle's path itself.
    Material& paint(const char* car = "Garage/Bay0/PoliceCar") {
        return game.object(car).getComponent<MeshRenderer>()->material();
    }
    // Counts the parents too, so an object on a hidden page is not shown even if it is switched on
    // itself. The layer tests ask activeSelf() instead, because they never open the pages their
    // drop-downs sit on.
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
    // The editor must be closed on entry, so a test can call this once only unless it closes the
    // panel between. An ASSERT in a helper returns from the helper alone: after a failure here the
    // calling test still runs on, though it is reported as failed.
    void open() {
        ASSERT_FALSE(shown("GarageCanvas/PaintEditor"));
        ASSERT_TRUE(game.click("GarageCanvas/PaintRow/PaintShopButton"));
        ASSERT_TRUE(shown("GarageCanvas/PaintEditor"));
    }
    // Finds the control whether or not its page is on show, so a test can move a Flakes slider
    // without clicking FlakesTab. The object must carry a T, since the result is dereferenced
    // without a check.
    template <class T>
    T& control(const std::string& page, const std::string& name) {
        return *game.object("GarageCanvas/PaintEditor/" + page + "/" + name).getComponent<T>();
    }
    // Lets the once-a-second reading come round.
    void nextReading() { game.runFor(1.0); }
};

// Each slider of the shop and the material's number it edits.
struct SliderCase {
    // The child of PaintEditor that holds the slider; page and slider together make the path for
    // control().
    const char* page;
    const char* slider;
    const char* property;
};

// In one row the names part: ReflectionPower edits _ReflectionExponent. In the others the property
// is the slider's name with an underscore in front. A row added here is tested with no further
// code.
const SliderCase kSliders[] = {
    {"Base", "Metallic", "_Metallic"},
    {"Base", "Glossiness", "_Glossiness"},
    {"Base", "FresnelScale", "_FresnelScale"},
    {"Base", "FresnelPaintExponent", "_FresnelPaintExponent"},
    {"Flakes", "FlakesMetallic", "_FlakesMetallic"},
    {"Flakes", "FlakesSmoothness", "_FlakesSmoothness"},
    {"Flakes", "FlakesSize", "_FlakesSize"},
    {"Flakes", "FlakesQuantity", "_FlakesQuantity"},
    {"Flakes", "FlakesDistance", "_FlakesDistance"},
    {"Reflection", "ReflectionIntensity", "_ReflectionIntensity"},
    {"Reflection", "ReflectionStrength", "_ReflectionStrength"},
    {"Reflection", "ReflectionPower", "_ReflectionExponent"},
    {"Reflection", "ReflectionBlur", "_ReflectionBlur"},
    {"Reflection", "ClearCoatSmoothness", "_ClearCoatSmoothness"},
    {"Reflection", "ClearCoatNormalScale", "_ClearCoatNormalScale"},
};

// Each slider gets three values, at 0.37, 0.5 and 0.81 of its own range, so a stale number cannot
// pass for a new one. On a slider from 0 to 1 these are 0.37, 0.5 and 0.81; on one from 2 to 4
// they are 2.74, 3 and 3.62.
TEST_F(PaintShop, EverySliderWritesItsNumberAtOnceAndShowsItAgainOnTheNextReading) {
    open();
    for (const SliderCase& c : kSliders) {
        Slider& s = control<Slider>(c.page, c.slider);
        const float v = s.minValue + (s.maxValue - s.minValue) * 0.37f;
        s.setValue(v);
        // No step runs between the move and this check, so the write cannot have waited for a
        // frame or a reading.
        EXPECT_FLOAT_EQ(paint().getFloat(c.property, -1), v) << c.slider << " writes at once";
        // Moved between two readings, it keeps its value.
        nextReading();
        EXPECT_FLOAT_EQ(s.value(), v) << c.slider;
        // A value the material gets from elsewhere shows on the next reading, not before:
        // first to the frame just after a reading, then 0.95 s on and past the second.
        const float sync = s.minValue + (s.maxValue - s.minValue) * 0.5f;
        paint().setFloat(c.property, sync);
        // Steps frame by frame until the slider takes the value, which puts the test just after a
        // reading. The limit of 70 steps turns a reading that never comes into a failed assertion
        // rather than an endless loop.
        for (int i = 0; i < 70 && s.value() != sync; ++i)
            game.step();
        ASSERT_FLOAT_EQ(s.value(), sync) << c.slider;
        const float w = s.minValue + (s.maxValue - s.minValue) * 0.81f;
        paint().setFloat(c.property, w);
        // Counted from the reading just seen, 0.95 s falls short of the next one, and the further
        // 0.1 s makes 1.05 s and passes it.
        game.runFor(0.95);
        EXPECT_FLOAT_EQ(s.value(), sync) << c.slider << " read only once a second";
        game.runFor(0.1);
        EXPECT_FLOAT_EQ(s.value(), w) << c.slider;
    }
    // By now all the sliders have been moved, so an edit that leaked to another vehicle would have
    // left this property on it.
    EXPECT_FALSE(paint("Garage/Bay2/PoliceSuv").hasProperty("_Metallic"))
        << "only the vehicle on show";
}

// The feature switches and choices: the keywords they set, and what the next reading shows.
struct LayerCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces.
    const char* name;
    bool flakes, decals;
    // In the cases below the decal choice shows when flakes are on, and the coat choice when
    // flakes or decals are on.
    bool decalChoiceShown, coatChoiceShown;
    // Read only when coatChoiceShown is true.
    const char* coatFirstOption;
};

class PaintLayers : public PaintShop, public ::testing::WithParamInterface<LayerCase> {};

// The keywords are checked straight after the switches, but the drop-downs only after a reading,
// since that is when they are shown or hidden and their options are named.
TEST_P(PaintLayers, TheSwitchesSetTheirKeywordsAndTheChoicesFollowTheLayers) {
    const LayerCase& c = GetParam();
    open();
    Toggle& flakes = control<Toggle>("Flakes", "FlakesEnabled");
    Toggle& decals = control<Toggle>("Decals", "DecalsEnabled");
    Dropdown& decalOver = control<Dropdown>("Decals", "DecalsColorOver");
    Dropdown& coatOver = control<Dropdown>("Reflection", "ReflectionColorOver");
    flakes.setIsOn(c.flakes);
    decals.setIsOn(c.decals);
    EXPECT_EQ(paint().isKeywordEnabled("FLAKES"), c.flakes);
    EXPECT_EQ(paint().isKeywordEnabled("DECALS"), c.decals);
    nextReading();
    EXPECT_EQ(decalOver.gameObject().activeSelf(), c.decalChoiceShown);
    EXPECT_EQ(coatOver.gameObject().activeSelf(), c.coatChoiceShown);
    if (c.coatChoiceShown) {
        ASSERT_EQ(coatOver.options.size(), 2u);
        EXPECT_EQ(coatOver.options[0], c.coatFirstOption);
        // Decals win over flakes in the wording: DecalsOnly and Both expect "Under Decals",
        // FlakesOnly expects "Under Flakes".
        EXPECT_EQ(coatOver.options[1], std::string("Under") + (c.decals ? " Decals" : " Flakes"));
        // Option 1 sets the keyword and option 0 clears it. Going back to 0 also leaves REF_Under
        // off, so enabling it on the material further down is a real change.
        coatOver.setValue(1);
        EXPECT_TRUE(paint().isKeywordEnabled("REF_Under"));
        coatOver.setValue(0);
        EXPECT_FALSE(paint().isKeywordEnabled("REF_Under"));
    }
    if (c.decalChoiceShown) {
        decalOver.setValue(1);
        EXPECT_TRUE(paint().isKeywordEnabled("DECALS_Under"));
        paint().disableKeyword("DECALS_Under");
        nextReading();
        EXPECT_EQ(decalOver.value(), 0) << "read back from the material";
    }
    // Runs in all four cases, Plain included: the drop-down follows the keyword even while it is
    // hidden.
    paint().enableKeyword("REF_Under");
    nextReading();
    EXPECT_EQ(coatOver.value(), 1) << "read back from the material";
}

INSTANTIATE_TEST_SUITE_P(
    Garage, PaintLayers,
    ::testing::Values(LayerCase{"Plain", false, false, false, false, ""},
                      LayerCase{"FlakesOnly", true, false, true, true, "Over Flakes"},
                      LayerCase{"DecalsOnly", false, true, false, true, "Over Decals"},
                      LayerCase{"Both", true, true, true, true, "Over Decals"}),
    [](const auto& info) { return info.param.name; });

// Starts with both layers on, so the coat choice first names the decals. Taking the decals away
// must rename its options and keep it on show, because the flakes are still there to choose
// against.
TEST_F(PaintShop, DecalsTurnedOffUnderFlakesLeaveTheFlakesChoice) {
    open();
    control<Toggle>("Flakes", "FlakesEnabled").setIsOn(true);
    control<Toggle>("Decals", "DecalsEnabled").setIsOn(true);
    nextReading();
    Dropdown& coatOver = control<Dropdown>("Reflection", "ReflectionColorOver");
    EXPECT_EQ(coatOver.options[0], "Over Decals");
    control<Toggle>("Decals", "DecalsEnabled").setIsOn(false);
    nextReading();
    EXPECT_TRUE(coatOver.gameObject().activeSelf());
    EXPECT_EQ(coatOver.options[0], "Over Flakes");
}

// The wanted colour is taken from the swatch's own image, so the table holds no colours and a
// repainted swatch needs no change here.
TEST_F(PaintShop, SwatchesAndOverridesWriteTheirColoursAndFlags) {
    open();
    struct Row {
        const char* tab;
        const char* swatch;
        const char* property;
    } rows[] = {{"BaseTab", "Base/BaseColour/BaseColour3", "_Color"},
                {"BaseTab", "Base/SecondPaint/SecondPaint1", "_SecondaryPaint"},
                {"BaseTab", "Base/Glow/Glow1", "_EmissionColor"},
                {"DecalsTab", "Decals/Decal1/Decal12", "_1DecalColor"},
                {"DecalsTab", "Decals/Decal3/Decal31", "_3DecalColor"},
                {"DecalsTab", "Decals/Decal5/Decal50", "_5DecalColor"}};
    for (const Row& r : rows) {
        // Each swatch sits on the page of this tab, which has to be open for the click.
        ASSERT_TRUE(game.click(std::string("GarageCanvas/PaintEditor/") + r.tab));
        const std::string path = std::string("GarageCanvas/PaintEditor/") + r.swatch;
        const Color want = game.object(path).getComponent<Image>()->color;
        // The property must be missing beforehand, otherwise a colour already on the material
        // could pass for the click's work.
        EXPECT_FALSE(paint().hasProperty(r.property));
        ASSERT_TRUE(game.click(path)) << r.swatch;
        EXPECT_EQ(paint().getColor(r.property, Color::clear()), want) << r.swatch;
    }
    // The tint swatches are there only while the tinted reflection is on.
    EXPECT_FALSE(shown("GarageCanvas/PaintEditor/Reflection/ReflectionColor"));
    ASSERT_TRUE(game.click("GarageCanvas/PaintEditor/CoatTab"));
    ASSERT_TRUE(game.click("GarageCanvas/PaintEditor/Reflection/ReflectionColorOverride"));
    // The flag is stored as a number, 1 for on and 0 for off. Switching it off writes 0 and does
    // not remove the property. The swatches follow the click at once, with no reading in between.
    EXPECT_FLOAT_EQ(paint().getFloat("_ReflectionColorOverride", -1), 1);
    EXPECT_TRUE(shown("GarageCanvas/PaintEditor/Reflection/ReflectionColor"));
    ASSERT_TRUE(game.click("GarageCanvas/PaintEditor/Reflection/ReflectionColor/ReflectionColor1"));
    EXPECT_EQ(paint().getColor("_ReflectionColor", Color::clear()),
              game.object("GarageCanvas/PaintEditor/Reflection/ReflectionColor/ReflectionColor1")
                  .getComponent<Image>()
                  ->color);
    ASSERT_TRUE(game.click("GarageCanvas/PaintEditor/Reflection/ReflectionColorOverride"));
    EXPECT_FLOAT_EQ(paint().getFloat("_ReflectionColorOverride", -1), 0);
    EXPECT_FALSE(shown("GarageCanvas/PaintEditor/Reflection/ReflectionColor"));
    // The same from the material: the next reading shows the switch and the swatches.
    paint().setFloat("_ReflectionColorOverride", 1);
    // Set together with the reflection's flag, so one reading has to bring both switches up to
    // date.
    paint().setFloat("_FlakesColorOverride", 1);
    nextReading();
    EXPECT_TRUE(control<Toggle>("Reflection", "ReflectionColorOverride").isOn());
    EXPECT_TRUE(control<Toggle>("Flakes", "FlakesColorOverride").isOn());
    EXPECT_TRUE(shown("GarageCanvas/PaintEditor/Reflection/ReflectionColor"));
}

// Each of the four tabs is checked against all four pages, which catches a page left open as well
// as one that fails to open. Base comes last, after the other three have each taken its place.
TEST_F(PaintShop, TheTabsShowOnePageAndTheShopEditsTheVehicleOnShow) {
    open();
    struct Row {
        const char* tab;
        const char* page;
    } rows[] = {{"FlakesTab", "Flakes"},
                {"DecalsTab", "Decals"},
                {"CoatTab", "Reflection"},
                {"BaseTab", "Base"}};
    for (const Row& r : rows) {
        ASSERT_TRUE(game.click(std::string("GarageCanvas/PaintEditor/") + r.tab));
        for (const char* page : {"Base", "Flakes", "Decals", "Reflection"}) {
            EXPECT_EQ(shown(std::string("GarageCanvas/PaintEditor/") + page),
                      std::string(page) == r.page)
                << r.tab << " " << page;
        }
    }
    // Moves the show from the car in Bay0 to the bike in Bay1; the step after it gives the shop a
    // frame to take up the new vehicle.
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    game.step();
    EXPECT_EQ(edit().Mesh.get(), &game.object("Garage/Bay1/PoliceBike"));
    // The slider is moved one frame after the change of vehicle, without waiting for a reading, so
    // the edit must already go to the bike.
    control<Slider>("Base", "Metallic").setValue(0.9f);
    EXPECT_FLOAT_EQ(paint("Garage/Bay1/PoliceBike").getFloat("_Metallic"), 0.9f);
    EXPECT_FALSE(paint().hasProperty("_Metallic")) << "the first vehicle keeps its paint";
}

// An edit on a shared paint must give the edited vehicle its own copy and leave the other
// vehicle's paint alone.
TEST_F(PaintShop, VehiclesPaintedAlikeAreEditedApart) {
    // The red paint button gives both vehicles one shared paint.
    ASSERT_TRUE(game.click("GarageCanvas/PaintRow/PaintRed"));
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    game.step();
    ASSERT_TRUE(game.click("GarageCanvas/PaintRow/PaintRed"));
    const char* bike = "Garage/Bay1/PoliceBike";
    // The precondition of the test: both renderers hold the very same material. Without it the
    // later checks would pass with nothing shared.
    ASSERT_EQ(game.object(bike).getComponent<MeshRenderer>()->sharedMaterial(),
              game.object("Garage/Bay0/PoliceCar").getComponent<MeshRenderer>()->sharedMaterial());
    // At once after the paint button, before the shop's next reading.
    open();
    control<Slider>("Base", "Metallic").setValue(0.7f);
    // Fetched after the edit, because the edit replaces the material the bike wears; a reference
    // taken earlier would still be the shared one.
    const MaterialRef worn = game.object(bike).getComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_FLOAT_EQ(worn->getFloat("_Metallic", -1), 0.7f);
    EXPECT_EQ(worn->name(), "PaintRed") << "the red paint, copied for this vehicle";
    EXPECT_FALSE(game.object("Garage/Bay0/PoliceCar")
                     .getComponent<MeshRenderer>()
                     ->sharedMaterial()
                     ->hasProperty("_Metallic"))
        << "the car painted alike keeps its paint";
}

TEST_F(PaintShop, TheKeyboardOpensItStepsAChoiceAndEscapeClosesIt) {
    auto& nav = *game.object("PlayerSelection").getComponent<game::FocusNavigator>();
    Input& in = game.engine().input();
    // Press and release each get a frame of their own, so two taps of Right count as two presses
    // and not as one key held down.
    auto tap = [&](Key k) {
        in.setKey(k, true);
        game.step();
        in.setKey(k, false);
        game.step();
    };
    game.engine().ui().setFocused(&game.object("GarageCanvas/PaintRow/PaintShopButton"));
    tap(Key::Enter);
    EXPECT_TRUE(shown("GarageCanvas/PaintEditor"));
    ASSERT_TRUE(game.click("GarageCanvas/PaintEditor/DecalsTab"));
    // The decal choice is on show only while flakes are on, so the switch and a reading must come
    // before the drop-down is given the focus.
    control<Toggle>("Flakes", "FlakesEnabled").setIsOn(true);
    nextReading();
    Dropdown& over = control<Dropdown>("Decals", "DecalsColorOver");
    game.engine().ui().setFocused(&over.gameObject());
    EXPECT_EQ(nav.Focused(), &over.gameObject());
    tap(Key::Right);
    EXPECT_EQ(over.value(), 1);
    EXPECT_TRUE(paint().isKeywordEnabled("DECALS_Under"));
    // The choice has two options, so Right goes 0, 1, 0 and Left from 0 goes to 1.
    tap(Key::Right);
    EXPECT_EQ(over.value(), 0) << "round to the first";
    tap(Key::Left);
    EXPECT_EQ(over.value(), 1) << "and back round to the last";
    tap(Key::Escape);
    EXPECT_FALSE(shown("GarageCanvas/PaintEditor"));
    EXPECT_TRUE(game.engine().scenes().activeScene().name == "PlayerSelection")
        << "Escape closed the shop, not the garage";
}

// Nothing here links the shop to the camera: the test sets only the shop's panel, and the camera
// must still lose and regain its input.
TEST(PaintEditor, AnOpenPanelTakesTheOrbitCamerasDrag) {
    FrontEndGame game;
    GameObject& eye = game.world().createObject("Camera");
    eye.addComponent<Camera>();
    auto& orbit = eye.addComponent<game::MyCamera>();
    GameObject& panel = game.world().createObject("Panel");
    // Starts closed, so the first call below opens it.
    panel.setActive(false);
    auto& edit = game.world().createObject("Shop").addComponent<RuntimeEdit>();
    edit.Canvas = &panel;
    game.step();
    EXPECT_TRUE(orbit.Rotation.GetInput);
    // A switch in spite of its name: the first call opens the panel and the second closes it. Each
    // call takes effect at once, with no step before the checks.
    edit.set_Settings();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(orbit.Rotation.GetInput);
    edit.set_Settings();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(orbit.Rotation.GetInput);
}

}  // namespace
}  // namespace bl::test
