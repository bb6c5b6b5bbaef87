#include "app/render/material_look.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace bl::app {

namespace {

constexpr Color kGlass = Color::hex(0x2a3d52);
constexpr Color kTyre = Color::hex(0x1c1c1f);
constexpr Color kRim = Color::hex(0xb8bec6);
constexpr Color kChrome = Color::hex(0xd7dce2);
constexpr Color kSkin = Color::hex(0xe0ac88);
constexpr Color kHeadlight = Color::hex(0xfff6d8);
constexpr Color kTaillight = Color::hex(0xc81e1e);
constexpr Color kLamp = Color::hex(0xfff3c8);
constexpr Color kSirenRed = Color::hex(0xff2424);
constexpr Color kSirenBlue = Color::hex(0x2a5cff);

Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1};
}

}  // namespace

MaterialLook::MaterialLook(const Material& m, bool water) {
    bool hasColor = m.hasProperty("_Color");
    color_ = hasColor ? m.getColor("_Color") : m.color();
    color_.a *= mathf::clamp01(m.getFloat("_Transparency", 1));
    plainWhite_ = !hasColor && m.color() == Color::white();
    hasSecondary_ = m.hasProperty("_SecondaryPaint");
    secondary_ = m.getColor("_SecondaryPaint", color_);
    // Decals, when on, are painted where the second paint goes (the stripes and panels).
    if (m.isKeywordEnabled("DECALS") && m.hasProperty("_1DecalColor")) {
        hasSecondary_ = true;
        secondary_ = m.getColor("_1DecalColor");
    }
    emission_ = m.getColor("_EmissionColor", Color::black());
    metallic_ = mathf::clamp01(m.getFloat("_Metallic", 0));
    hasGlossiness_ = m.hasProperty("_Glossiness");
    glossiness_ = mathf::clamp01(m.getFloat("_Glossiness", 0.15f));
    // The coat's reflection and the flakes' amount, full when the material leaves them unset.
    // Only a coated or flaked paint is asked for the rest (no other material has them).
    clearCoat_ = 0;
    if (m.isKeywordEnabled("REF")) {
        // Its intensity and strength both say how much it reflects; a coat shines as smooth
        // as its own layer, and a blurred reflection is a duller highlight.
        clearCoat_ = mathf::clamp01(m.getFloat("_ReflectionIntensity", 1) *
                                    m.getFloat("_ReflectionStrength", 1));
        if (m.hasProperty("_ClearCoatSmoothness"))
            coatSmoothness_ = mathf::clamp01(m.getFloat("_ClearCoatSmoothness"));
        coatBlur_ = mathf::clamp01(m.getFloat("_ReflectionBlur", 0));
    }
    flakes_ = 0;
    if (m.isKeywordEnabled("FLAKES")) {
        flakes_ = mathf::clamp01(m.getFloat("_FlakesQuantity", 1));
        // Metal flakes make the paint as metallic as their share of it.
        flakesMetallic_ = flakes_ * mathf::clamp01(m.getFloat("_FlakesMetallic", 0));
    }
    siren_ = m.isKeywordEnabled("SIREN");
    // A light bar its siren drives says how bright each colour is now (0..1).
    sirenDriven_ = m.hasProperty("_SirenRed");
    sirenRed_ = mathf::clamp01(m.getFloat("_SirenRed", 0));
    sirenBlue_ = mathf::clamp01(m.getFloat("_SirenBlue", 0));
    water_ = water || m.name() == "Water";
}

float MaterialLook::paintGloss(float gloss) const {
    if (clearCoat_ <= 0) return gloss;
    if (coatSmoothness_ >= 0) gloss = std::fmax(gloss, coatSmoothness_);
    return gloss * (1 - 0.75f * coatBlur_);
}

SurfaceLook MaterialLook::look(Color color, Color emission, float metallic, float glossiness,
                               float clearCoat) const {
    return SurfaceLook::make(color, emission, metallic, glossiness, clearCoat, flakes_, water_);
}

SurfaceLook MaterialLook::shape() const {
    return look(color_, emission_, metallic_, glossiness_, clearCoat_);
}

SurfaceLook MaterialLook::part(const ModelPart& p, float time) const {
    // The light bar's two colours take turns, three times a second.
    bool redPhase = std::fmod(time * 3.0f, 1.0f) < 0.5f;
    Color none = Color::black();
    switch (p.role) {
        case PartRole::Paint: {
            Color c = plainWhite_ ? p.color : color_;
            c.a = color_.a;
            // Vehicle paint shines unless the material or the part says otherwise.
            float gloss = hasGlossiness_ ? glossiness_ : (p.gloss >= 0 ? p.gloss : 0.55f);
            return look(c, emission_, std::fmax(metallic_, flakesMetallic_), paintGloss(gloss),
                        clearCoat_);
        }
        case PartRole::Secondary:
            return look(hasSecondary_ ? secondary_ : p.color, none,
                        std::fmax(metallic_, flakesMetallic_), paintGloss(0.5f), clearCoat_);
        case PartRole::Glass:
            return look(kGlass, none, 0.3f, 0.95f, 1);
        case PartRole::Tyre:
            return look(kTyre, none, 0, 0.12f, 0);
        case PartRole::Rim:
            return look(kRim, none, 0.9f, 0.7f, 0);
        case PartRole::Chrome:
            return look(kChrome, none, 1, 0.85f, 0);
        case PartRole::Headlight:
            return look(kHeadlight, scaled(kHeadlight, 0.8f), 0, 0.9f, 1);
        case PartRole::Taillight:
            return look(kTaillight, scaled(kTaillight, 0.6f), 0, 0.9f, 1);
        case PartRole::Lamp:
            return look(kLamp, scaled(kLamp, 0.9f), 0, 0.5f, 0);
        case PartRole::SirenRed:
            if (sirenDriven_) {
                return look(kSirenRed, scaled(kSirenRed, 0.25f + 0.75f * sirenRed_), 0, 0.8f, 1);
            }
            return look(kSirenRed, siren_ && redPhase ? kSirenRed : scaled(kSirenRed, 0.25f), 0,
                        0.8f, 1);
        case PartRole::SirenBlue:
            if (sirenDriven_) {
                return look(kSirenBlue, scaled(kSirenBlue, 0.25f + 0.75f * sirenBlue_), 0, 0.8f, 1);
            }
            return look(kSirenBlue, siren_ && !redPhase ? kSirenBlue : scaled(kSirenBlue, 0.25f), 0,
                        0.8f, 1);
        case PartRole::Skin:
            return look(kSkin, none, 0, 0.2f, 0);
        case PartRole::Fixed:
            return look(p.color, none, 0, p.gloss >= 0 ? p.gloss : 0.2f, 0);
    }
    return shape();
}

}  // namespace bl::app
