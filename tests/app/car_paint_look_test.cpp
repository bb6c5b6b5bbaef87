#include <gtest/gtest.h>

#include <cstdint>

#include "app/render/material_look.h"
#include "engine/render/material.h"

namespace bl::test {
namespace {

using app::MaterialLook;
using app::ModelPart;
using app::PartRole;

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(v * 255 + 0.5f);
}

// What the paint editor's switches and numbers do to a painted panel and a second-paint
// stripe: clear coat, flakes, and the first decal colour in the stripe's place.
struct PaintCase {
    const char* name;
    bool coat, flakes, decals;
    float intensity, quantity;  // negative: unset
    std::uint8_t coatByte, flakesByte;
    bool stripeIsDecal;
};

class CarPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(CarPaint, TheEditorsNamesReachTheSurface) {
    const PaintCase& c = GetParam();
    Material m("CarPaint", Color::white());
    m.setColor("_Color", Color{0.1f, 0.2f, 0.8f, 1});
    m.setColor("_SecondaryPaint", Color::white());
    m.setColor("_1DecalColor", Color{0.8f, 0.1f, 0.1f, 1});
    if (c.coat) m.enableKeyword("REF");
    if (c.flakes) m.enableKeyword("FLAKES");
    if (c.decals) m.enableKeyword("DECALS");
    if (c.intensity >= 0) m.setFloat("_ReflectionIntensity", c.intensity);
    if (c.quantity >= 0) m.setFloat("_FlakesQuantity", c.quantity);
    MaterialLook look(m, false);
    ModelPart panel;
    panel.role = PartRole::Paint;
    app::SurfaceLook body = look.part(panel, 0);
    EXPECT_EQ(body.surface[2], c.coatByte);
    EXPECT_EQ(body.surface[3], c.flakesByte);
    EXPECT_EQ(body.color[2], byte(0.8f)) << "the base paint";
    ModelPart stripe;
    stripe.role = PartRole::Secondary;
    app::SurfaceLook s = look.part(stripe, 0);
    EXPECT_EQ(s.color[0], c.stripeIsDecal ? byte(0.8f) : 255);
    EXPECT_EQ(s.color[1], c.stripeIsDecal ? byte(0.1f) : 255);
}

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

TEST(CarPaint, DecalsWithoutAColourKeepTheSecondPaint) {
    Material m("CarPaint", Color::white());
    m.setColor("_SecondaryPaint", Color{0, 1, 0, 1});
    m.enableKeyword("DECALS");
    ModelPart stripe;
    stripe.role = PartRole::Secondary;
    app::SurfaceLook s = MaterialLook(m, false).part(stripe, 0);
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
    float coatShare, bodyGloss, bodyMetal, stripeGloss;
};

class CoatAndFlakes : public ::testing::TestWithParam<CoatCase> {};

TEST_P(CoatAndFlakes, ChangeTheShineAPlayerSees) {
    const CoatCase& c = GetParam();
    Material m("CarPaint", Color::white());
    m.setColor("_Color", Color{0.1f, 0.2f, 0.8f, 1});
    m.setFloat("_Glossiness", 0.4f);
    m.setFloat("_Metallic", 0.2f);
    if (c.coat) m.enableKeyword("REF");
    if (c.flakes) m.enableKeyword("FLAKES");
    if (c.strength >= 0) m.setFloat("_ReflectionStrength", c.strength);
    if (c.blur >= 0) m.setFloat("_ReflectionBlur", c.blur);
    if (c.coatShine >= 0) m.setFloat("_ClearCoatSmoothness", c.coatShine);
    if (c.flakeMetal >= 0) m.setFloat("_FlakesMetallic", c.flakeMetal);
    MaterialLook look(m, false);
    ModelPart panel;
    panel.role = PartRole::Paint;
    app::SurfaceLook body = look.part(panel, 0);
    EXPECT_EQ(body.surface[2], byte(c.coatShare)) << "the coat's reflection";
    EXPECT_EQ(body.surface[1], byte(c.bodyGloss)) << "the panel's shine";
    EXPECT_EQ(body.surface[0], byte(c.bodyMetal)) << "the panel's metal";
    ModelPart stripe;
    stripe.role = PartRole::Secondary;
    EXPECT_EQ(look.part(stripe, 0).surface[1], byte(c.stripeGloss)) << "the stripe's shine";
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
