/*
 * Ties the paint editor's controls to the material on one vehicle's renderer. Data flows two ways:
 * Refresh copies the material into the controls on a repeating timer, and the set_ methods copy
 * one control back through writeFloat, writeColor or SetKeyword. Those writers get their target
 * from material(), which follows a change of paint between two readings. The panel's visibility
 * also decides whether the orbit camera takes input.
 */
#include "game/frontend/runtime_edit.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/frontend/my_camera.h"
#include "game/state/show.h"

namespace game {

namespace {

// Each slider and the material's float it edits.
struct FloatControl {
    // A pointer to member, so one constant table serves any editor and is applied with this->*.
    bl::Ref<bl::Slider> RuntimeEdit::*slider;
    const char* property;
};

// Refresh reads by this table, while the set_ methods name their property themselves, so a renamed
// property has to change in both places. ReflectionPower is the one slider whose property has a
// different name.
constexpr std::array<FloatControl, 15> kFloats = {{
    {&RuntimeEdit::Metallic, "_Metallic"},
    {&RuntimeEdit::Glossiness, "_Glossiness"},
    {&RuntimeEdit::FresnelScale, "_FresnelScale"},
    {&RuntimeEdit::FresnelPaintExponent, "_FresnelPaintExponent"},
    {&RuntimeEdit::FlakesMetallic, "_FlakesMetallic"},
    {&RuntimeEdit::FlakesSmoothness, "_FlakesSmoothness"},
    {&RuntimeEdit::FlakesSize, "_FlakesSize"},
    {&RuntimeEdit::FlakesQuantity, "_FlakesQuantity"},
    {&RuntimeEdit::FlakesDistance, "_FlakesDistance"},
    {&RuntimeEdit::ReflectionIntensity, "_ReflectionIntensity"},
    {&RuntimeEdit::ReflectionStrength, "_ReflectionStrength"},
    {&RuntimeEdit::ReflectionPower, "_ReflectionExponent"},
    {&RuntimeEdit::ReflectionBlur, "_ReflectionBlur"},
    {&RuntimeEdit::ClearCoatSmoothness, "_ClearCoatSmoothness"},
    {&RuntimeEdit::ClearCoatNormalScale, "_ClearCoatNormalScale"},
}};

// A missing object counts as closed.
bool shown(const bl::Ref<bl::GameObject>& o) {
    return o && o->activeSelf();
}

// An object without a Toggle reads as off.
bool isOn(const bl::GameObject& g) {
    const auto* t = g.getComponent<bl::Toggle>();
    return t && t->isOn();
}

}  // namespace

void RuntimeEdit::start() {
    // The first reading has no delay, then one follows each second.
    invokeRepeating("Refresh", 0, 1, &RuntimeEdit::Refresh);
    // Brings the camera into line with the panel's state in the scene, before anyone presses the
    // button.
    orbitInput();
}

// Gives the writers the material to change, or null if none has been read yet. With no renderer to
// ask, it falls back on the last one read.
bl::Material* RuntimeEdit::material() {
    // A paint button may have put another paint on the vehicle since the last reading: the
    // change goes to the paint it wears now, not to the one it took off.
    auto* renderer = Mesh ? Mesh->getComponent<bl::MeshRenderer>() : nullptr;
    if (renderer && renderer->sharedMaterial() != Mat) {
        // Called for its effect, not its result: it gives the renderer a material of its own,
        // which sharedMaterial then returns. Reading sharedMaterial first would keep the one
        // shared with other vehicles.
        renderer->material();
        Mat = renderer->sharedMaterial();
    }
    return Mat.get();
}

void RuntimeEdit::Refresh() {
    auto* renderer = Mesh ? Mesh->getComponent<bl::MeshRenderer>() : nullptr;
    // Without a renderer the controls and Mat keep their last values.
    if (!renderer) return;
    // The vehicle's own material, so editing it changes no other vehicle.
    renderer->material();
    Mat = renderer->sharedMaterial();
    const bl::Material& m = *Mat;
    // The controls are set without notifying, here and below; otherwise each reading would fire
    // their change handlers and write the values straight back.
    for (const FloatControl& c : kFloats) {
        if (const bl::Ref<bl::Slider>& s = this->*c.slider)
            s->setValueWithoutNotify(m.getFloat(c.property, s->value()));
    }
    // The override is kept as a float, written as 1 or 0 by its setter, hence the exact
    // comparison.
    if (FlakesColorOverride)
        FlakesColorOverride->setIsOnWithoutNotify(m.getFloat("_FlakesColorOverride") == 1);
    if (ReflectionColorOverride)
        ReflectionColorOverride->setIsOnWithoutNotify(m.getFloat("_ReflectionColorOverride") == 1);
    const bool flakes = m.isKeywordEnabled("FLAKES");
    const bool decals = m.isKeywordEnabled("DECALS");
    // Has to come before the dropdown below, which asks this toggle whether flakes are on.
    if (FlakesEnabled) FlakesEnabled->setIsOnWithoutNotify(flakes);
    if (DecalsEnabled) DecalsEnabled->setIsOnWithoutNotify(decals);
    if (ClearCoatEnabled) ClearCoatEnabled->setIsOnWithoutNotify(m.isKeywordEnabled("REF"));
    if (DecalsColorOver) {
        // Decals go over or under the flakes, so the choice is there only with flakes on.
        DecalsColorOver->gameObject().setActive(FlakesEnabled && FlakesEnabled->isOn());
        // Entry 1 means under and entry 0 over, the same coding that set_DecalsColorOver writes.
        DecalsColorOver->setValueWithoutNotify(m.isKeywordEnabled("DECALS_Under") ? 1 : 0);
    }
    if (ReflectionColorOver) {
        // The reflection needs a layer to lie over or under, so the choice is hidden when both are
        // off. With both on, the labels speak of decals.
        const bool layered = decals || flakes;
        ReflectionColorOver->gameObject().setActive(layered);
        if (layered) {
            ReflectionColorOver->options =
                decals ? std::vector<std::string>{"Over Decals", "Under Decals"}
                       : std::vector<std::string>{"Over Flakes", "Under Flakes"};
        }
        ReflectionColorOver->setValueWithoutNotify(m.isKeywordEnabled("REF_Under") ? 1 : 0);
    }
    // Uses the toggle as just read, so the swatches follow the material too.
    show(ReflectionColor, ReflectionColorOverride && ReflectionColorOverride->isOn());
}

// Writes one slider's value to the current paint; a missing material or slider means no change.
void RuntimeEdit::writeFloat(const bl::Ref<bl::Slider>& slider, std::string_view property) {
    if (bl::Material* m = material(); m && slider) m->setFloat(property, slider->value());
}

// The colour comes from the swatch's own Image, so a new swatch needs only that component and its
// colour. Without an Image nothing is written.
void RuntimeEdit::writeColor(const bl::GameObject& swatch, std::string_view property) {
    const auto* image = swatch.getComponent<bl::Image>();
    if (bl::Material* m = material(); m && image) m->setColor(property, image->color);
}

// The slider setters from here on differ only in slider and property; each name must match its row
// in kFloats, or the next Refresh would show another value.
void RuntimeEdit::set_Metallic() {
    writeFloat(Metallic, "_Metallic");
}
void RuntimeEdit::set_Glossiness() {
    writeFloat(Glossiness, "_Glossiness");
}
void RuntimeEdit::set_FresnelScale() {
    writeFloat(FresnelScale, "_FresnelScale");
}
void RuntimeEdit::set_FresnelPaintExponent() {
    writeFloat(FresnelPaintExponent, "_FresnelPaintExponent");
}
void RuntimeEdit::set_FlakesMetallic() {
    writeFloat(FlakesMetallic, "_FlakesMetallic");
}
void RuntimeEdit::set_FlakesSmoothness() {
    writeFloat(FlakesSmoothness, "_FlakesSmoothness");
}
void RuntimeEdit::set_FlakesSize() {
    writeFloat(FlakesSize, "_FlakesSize");
}
void RuntimeEdit::set_FlakesQuantity() {
    writeFloat(FlakesQuantity, "_FlakesQuantity");
}
void RuntimeEdit::set_FlakesDistance() {
    writeFloat(FlakesDistance, "_FlakesDistance");
}
void RuntimeEdit::set_ReflectionIntensity() {
    writeFloat(ReflectionIntensity, "_ReflectionIntensity");
}
void RuntimeEdit::set_ReflectionStrength() {
    writeFloat(ReflectionStrength, "_ReflectionStrength");
}
void RuntimeEdit::set_ReflectionPower() {
    writeFloat(ReflectionPower, "_ReflectionExponent");
}
void RuntimeEdit::set_ReflectionBlur() {
    writeFloat(ReflectionBlur, "_ReflectionBlur");
}
void RuntimeEdit::set_ClearCoatSmoothness() {
    writeFloat(ClearCoatSmoothness, "_ClearCoatSmoothness");
}
void RuntimeEdit::set_ClearCoatNormalScale() {
    writeFloat(ClearCoatNormalScale, "_ClearCoatNormalScale");
}

// The colour setters have no counterpart in Refresh: colours are written but not read back into a
// control.
void RuntimeEdit::set_Color(bl::GameObject& swatch) {
    writeColor(swatch, "_Color");
}
void RuntimeEdit::set_SecondaryPaint(bl::GameObject& swatch) {
    writeColor(swatch, "_SecondaryPaint");
}
void RuntimeEdit::set_EmissionColor(bl::GameObject& swatch) {
    writeColor(swatch, "_EmissionColor");
}
void RuntimeEdit::set_ReflectionColor(bl::GameObject& swatch) {
    writeColor(swatch, "_ReflectionColor");
}
void RuntimeEdit::set_1DecalColor(bl::GameObject& swatch) {
    writeColor(swatch, "_1DecalColor");
}
void RuntimeEdit::set_2DecalColor(bl::GameObject& swatch) {
    writeColor(swatch, "_2DecalColor");
}
void RuntimeEdit::set_3DecalColor(bl::GameObject& swatch) {
    writeColor(swatch, "_3DecalColor");
}
void RuntimeEdit::set_4DecalColor(bl::GameObject& swatch) {
    writeColor(swatch, "_4DecalColor");
}
void RuntimeEdit::set_5DecalColor(bl::GameObject& swatch) {
    writeColor(swatch, "_5DecalColor");
}

void RuntimeEdit::set_FlakesColorOverride(bl::GameObject& g) {
    // Stored as exactly 1 or 0, since Refresh tests for 1.
    if (bl::Material* m = material()) m->setFloat("_FlakesColorOverride", isOn(g) ? 1.0f : 0.0f);
}

void RuntimeEdit::set_ReflectionColorOverride(bl::GameObject& g) {
    if (bl::Material* m = material())
        m->setFloat("_ReflectionColorOverride", isOn(g) ? 1.0f : 0.0f);
    // Done here so the swatches react at once and do not wait up to a second for the next Refresh.
    show(ReflectionColor, isOn(g));
}

// The layers are switched by shader keywords, not floats, and Refresh reads back the same names.
// The clear coat's keyword is REF.
void RuntimeEdit::set_FlakesEnabled() {
    if (FlakesEnabled) SetKeyword("FLAKES", FlakesEnabled->isOn());
}
void RuntimeEdit::set_DecalsEnabled() {
    if (DecalsEnabled) SetKeyword("DECALS", DecalsEnabled->isOn());
}
void RuntimeEdit::set_ClearCoatEnabled() {
    if (ClearCoatEnabled) SetKeyword("REF", ClearCoatEnabled->isOn());
}
void RuntimeEdit::set_DecalsColorOver() {
    if (DecalsColorOver) SetKeyword("DECALS_Under", DecalsColorOver->value() == 1);
}
void RuntimeEdit::set_ReflectionColorOver() {
    if (ReflectionColorOver) SetKeyword("REF_Under", ReflectionColorOver->value() == 1);
}

// Uses material() like the other writers, so the keyword lands on the paint worn now.
void RuntimeEdit::SetKeyword(std::string_view keyword, bool state) {
    bl::Material* m = material();
    if (!m) return;
    if (state) {
        m->enableKeyword(keyword);
    } else {
        m->disableKeyword(keyword);
    }
}

void RuntimeEdit::showPage(const bl::Ref<bl::GameObject>& page) {
    // All four pages are hidden before the chosen one is shown; as `page` is one of them, the
    // other order would hide it again.
    for (const bl::Ref<bl::GameObject>* p : {&Base, &Flakes, &Decals, &Reflection})
        show(*p, false);
    show(page, true);
}

void RuntimeEdit::BaseMenu() {
    showPage(Base);
}
void RuntimeEdit::FlakesMenu() {
    showPage(Flakes);
}
void RuntimeEdit::DecalsMenu() {
    showPage(Decals);
}
void RuntimeEdit::ReflectionMenu() {
    showPage(Reflection);
}

// The panel is switched first because orbitInput reads its new state.
void RuntimeEdit::set_Settings() {
    show(Canvas, !shown(Canvas));
    orbitInput();
}

// Dragging a slider must not turn the camera as well, so orbit input is on only while the panel is
// closed. A world without a main camera, or a camera without MyCamera, is left alone.
void RuntimeEdit::orbitInput() {
    bl::Camera* camera = bl::Camera::main(gameObject().world());
    if (auto* orbit = camera ? camera->gameObject().getComponent<MyCamera>() : nullptr) {
        orbit->Rotation.SetInput(!shown(Canvas));
    }
}

}  // namespace game
