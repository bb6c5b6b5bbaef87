/*
 * Checks how paint settings on a material end up in the colour and surface bytes of a drawn car
 * part. Each test fills a Material with keywords, floats and colours, then asks MaterialLook for
 * the look of a Paint or Secondary part. The surface bytes are read as metal, shine, coat and
 * flakes, in that order from index 0. Settings have to be in the material before drawn() is
 * called, because the look is built from it there.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/render/material_look.h"
#include "engine/render/material.h"

namespace bl::test {
namespace {

using app::MaterialLook;
using app::ModelPart;
using app::PartRole;

// Rounds a share from 0 to 1 to the nearest byte: 0.4 becomes 102.5 and is cut to 102, 0.5 becomes
// 128. The share must stay within 0 to 1, as a larger or negative one does not fit the cast.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(v * 255 + 0.5f);
}

// A blue car paint with the editor's coat and flakes switches as given.
Material carPaint(bool coat, bool flakes) {
    Material m("CarPaint", Color::white());
    m.setColor("_Color", Color{0.1f, 0.2f, 0.8f, 1});
    if (coat) m.enableKeyword("REF");
    if (flakes) m.enableKeyword("FLAKES");
    return m;
}

// Sets `name` to `value`, or leaves it unset when `value` is negative.
void setIfGiven(Material& m, const char* name, float value) {
    // Zero counts as a given value, so a case can tell a number set to 0 from one left unset.
    if (value >= 0) m.setFloat(name, value);
}

// How a part of `role` is drawn in `m`.
app::SurfaceLook drawn(const Material& m, PartRole role) {
    ModelPart part;
    part.role = role;
    return MaterialLook(m, false).part(part, 0);
}

// What the paint editor's switches and numbers do to a painted panel and a second-paint
// stripe: clear coat, flakes, and the first decal colour in the stripe's place.
struct PaintCase {
    const char* name;
    bool coat, flakes, decals;
    // Both are paired with the switches on purpose: a number without its switch must change
    // nothing.
    float intensity, quantity;  // negative: unset
    std::uint8_t coatByte, flakesByte;
    bool stripeIsDecal;
};

// Runs as Editor/CarPaint, so the plain CarPaint test further down is a separate suite without
// parameters.
class CarPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(CarPaint, TheEditorsNamesReachTheSurface) {
    const PaintCase& c = GetParam();
    Material m = carPaint(c.coat, c.flakes);
    m.setColor("_SecondaryPaint", Color::white());
    // The decal colour is set in every case, so the DECALS keyword alone decides whether the
    // stripe shows it.
    m.setColor("_1DecalColor", Color{0.8f, 0.1f, 0.1f, 1});
    if (c.decals) m.enableKeyword("DECALS");
    setIfGiven(m, "_ReflectionIntensity", c.intensity);
    setIfGiven(m, "_FlakesQuantity", c.quantity);
    app::SurfaceLook body = drawn(m, PartRole::Paint);
    EXPECT_EQ(body.surface[2], c.coatByte);
    EXPECT_EQ(body.surface[3], c.flakesByte);
    EXPECT_EQ(body.color[2], byte(0.8f)) << "the base paint";
    app::SurfaceLook s = drawn(m, PartRole::Secondary);
    // Red and green tell the two colours apart: the decal gives 204 and 26, the white second paint
    // 255 and 255.
    EXPECT_EQ(s.color[0], c.stripeIsDecal ? byte(0.8f) : 255);
    EXPECT_EQ(s.color[1], c.stripeIsDecal ? byte(0.1f) : 255);
}

// An unset number means full strength (255) once its switch is on, 0.4 gives 102 and 0.2 gives 51.
// An intensity of 3 is held at 255 rather than wrapping in the byte.
INSTANTIATE_TEST_SUITE_P(
    Editor, CarPaint,
    ::testing::Values(PaintCase{"Plain", false, false, false, -1, -1, 0, 0, false},
                      PaintCase{"CoatUnsetIsFull", true, false, false, -1, -1, 255, 0, false},
                      PaintCase{"CoatAtItsIntensity", true, false, false, 0.4f, -1, 102, 0, false},
                      PaintCase{"IntensityWithoutCoat", false, false, false, 0.4f, -1, 0, 0, false},
                      PaintCase{"CoatIntensityClamped", true, false, false, 3, -1, 255, 0, false},
                      PaintCase{"FlakesUnsetAreFull", false, true, false, -1, -1, 0, 255, false},
                      PaintCase{"FlakesByQuantity", false, true, false, -1, 0.2f, 0, 51, false},
                      PaintCase{"QuantityWithoutFlakes", false, false, false, -1, 0.2f, 0, 0,
                                false},
                      PaintCase{"DecalsInTheStripe", false, false, true, -1, -1, 0, 0, true}),
    [](const auto& info) { return info.param.name; });

// With DECALS on but no _1DecalColor, the stripe falls back to the green second paint.
TEST(CarPaint, DecalsWithoutAColourKeepTheSecondPaint) {
    Material m("CarPaint", Color::white());
    m.setColor("_SecondaryPaint", Color{0, 1, 0, 1});
    m.enableKeyword("DECALS");
    app::SurfaceLook s = drawn(m, PartRole::Secondary);
    EXPECT_EQ(s.color[0], 0);
    EXPECT_EQ(s.color[1], 255);
}

}  // namespace
}  // namespace bl::test

namespace bl::test {
namespace {

// The coat's strength, shine and blur and the flakes' metal, on a panel of gloss 0.4 and metal
// 0.2 and on a stripe (gloss 0.5). A negative number leaves the name unset.
struct CoatCase {
    const char* name;
    bool coat, flakes;
    float strength, blur, coatShine, flakeMetal;
    // These are shares from 0 to 1 that the test passes through byte(), unlike PaintCase, which
    // holds finished bytes.
    float coatShare, bodyGloss, bodyMetal, stripeGloss;
};

class CoatAndFlakes : public ::testing::TestWithParam<CoatCase> {};

TEST_P(CoatAndFlakes, ChangeTheShineAPlayerSees) {
    const CoatCase& c = GetParam();
    Material m = carPaint(c.coat, c.flakes);
    m.setFloat("_Glossiness", 0.4f);
    m.setFloat("_Metallic", 0.2f);
    setIfGiven(m, "_ReflectionStrength", c.strength);
    setIfGiven(m, "_ReflectionBlur", c.blur);
    setIfGiven(m, "_ClearCoatSmoothness", c.coatShine);
    setIfGiven(m, "_FlakesMetallic", c.flakeMetal);
    app::SurfaceLook body = drawn(m, PartRole::Paint);
    EXPECT_EQ(body.surface[2], byte(c.coatShare)) << "the coat's reflection";
    EXPECT_EQ(body.surface[1], byte(c.bodyGloss)) << "the panel's shine";
    EXPECT_EQ(body.surface[0], byte(c.bodyMetal)) << "the panel's metal";
    // The stripe starts from its own gloss of 0.5, not the panel's 0.4, yet the coat must change
    // both in the same way.
    EXPECT_EQ(drawn(m, PartRole::Secondary).surface[1], byte(c.stripeGloss))
        << "the stripe's shine";
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CoatAndFlakes,
    ::testing::Values(
        CoatCase{"CoatUnsetKeepsTheShine", true, false, -1, -1, -1, -1, 1, 0.4f, 0.2f, 0.5f},
        CoatCase{"StrengthScalesTheReflection", true, false, 0.5f, -1, -1, -1, 0.5f, 0.4f, 0.2f,
                 0.5f},
        CoatCase{"ACoatShinesAsItsLayer", true, false, -1, -1, 0.9f, -1, 1, 0.9f, 0.2f, 0.9f},
        CoatCase{"ADullerCoatLeavesAShinierPaint", true, false, -1, -1, 0.3f, -1, 1, 0.4f, 0.2f,
                 0.5f},
        CoatCase{"BlurDullsTheHighlight", true, false, -1, 1, -1, -1, 1, 0.1f, 0.2f, 0.125f},
        CoatCase{"ShineAndBlur", true, false, -1, 0.5f, 0.8f, -1, 1, 0.5f, 0.2f, 0.5f},
        CoatCase{"NoCoatNoneOfIt", false, false, 0.5f, 1, 0.9f, -1, 0, 0.4f, 0.2f, 0.5f},
        CoatCase{"MetalFlakes", false, true, -1, -1, -1, 0.9f, 0, 0.4f, 0.9f, 0.5f},
        CoatCase{"PlasticFlakesKeepThePaintsMetal", false, true, -1, -1, -1, 0, 0, 0.4f, 0.2f,
                 0.5f},
        CoatCase{"FlakeMetalWithoutFlakes", false, false, -1, -1, -1, 1, 0, 0.4f, 0.2f, 0.5f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl::test
