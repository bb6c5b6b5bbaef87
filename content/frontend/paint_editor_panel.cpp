/*
 * Builds the paint shop panel and connects its controls to a RuntimeEdit component that does the
 * editing. Small row helpers place a caption and a control on a numbered row, and the main
 * function fills four overlapping pages with them. The controls are first stored in the editor's
 * fields; change listeners are then attached through those same fields, so the filling must come
 * before the wiring. A listener passes on no value: it calls a setter on the editor. Swatches
 * differ, as they hand over the clicked object.
 */
#include "content/frontend/paint_editor_panel.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "content/frontend/menu_widgets.h"
#include "content/ui/ui_kit.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"

namespace content {

namespace {

using game::RuntimeEdit;
using menu::onClick;
namespace palette = ui::palette;

// Opaque, so the garage's own buttons do not show through the shop.
constexpr bl::Color kPanel{0.06f, 0.09f, 0.16f, 0.98f};

constexpr float kTop = 128;  // the first row, under the title and the page tabs
constexpr float kRow = 46;

// Row 0 is at 128 and row 9, the last one in use, at 128 + 46 * 9 = 542. A control 44 high there
// ends at 586, inside the 600-high panel, so a further row would not fit.
float rowY(int row) {
    return kTop + kRow * static_cast<float>(row);
}

// The suffix keeps the caption's object name apart from the control's, which uses the bare `name`
// under the same page. With the defaults the caption ends at 22 + 180 = 202, just short of the
// controls at 206.
void caption(bl::GameObject& page, const std::string& name, const std::string& text, int row,
             float x = 22, float width = 180) {
    ui::label(page, name + "Caption", text, {{0, 0}, {x, rowY(row)}, {width, 42}}, 22, palette::dim,
              bl::TextAlign::Left);
}

bl::Slider& sliderRow(bl::GameObject& page, const std::string& name, const std::string& text,
                      int row, float max, float value) {
    caption(page, name, text, row);
    bl::Slider& s = ui::slider(page, name, {{0, 0}, {206, rowY(row) + 3}, {236, 36}}, value);
    // The range is set before the final value, because some sliders start above 1: SEEN TO starts
    // at 30 of 100. The value is then set without notifying, so building a row does not count as a
    // change by the player.
    s.maxValue = max;
    s.setValueWithoutNotify(value);
    return s;
}

bl::Toggle& toggleRow(bl::GameObject& page, const std::string& name, const std::string& text,
                      int row) {
    // The switch's box is drawn over its own picture, in the panel's colour.
    bl::GameObject& o = ui::rect(page, name, {{0, 0}, {18, rowY(row)}, {48, 44}}, kPanel);
    o.getComponent<bl::Image>()->raycastTarget = true;  // a finger flips it
    auto& t = o.addComponent<bl::Toggle>();
    // The switch stands left of its text: it ends at 18 + 48 = 66, so the caption moves to 76 and
    // may be wider than in the other rows.
    caption(page, name, text, row, 76, 340);
    return t;
}

bl::Dropdown& choiceRow(bl::GameObject& page, const std::string& name, const std::string& text,
                        int row, std::initializer_list<const char*> options) {
    caption(page, name, text, row);
    bl::GameObject& o = ui::rect(page, name, {{0, 0}, {206, rowY(row)}, {236, 44}},
                                 bl::Color{0.10f, 0.14f, 0.24f, 1});
    o.getComponent<bl::Image>()->sprite = "pill";
    o.getComponent<bl::Image>()->raycastTarget = true;
    // The options keep the order given, so a choice's index is its place in the list at the call.
    auto& d = o.addComponent<bl::Dropdown>();
    for (const char* option : options)
        d.options.emplace_back(option);
    return d;
}

// A row of colour swatches; a click on one hands it to `set`.
bl::GameObject& swatchRow(bl::GameObject& page, RuntimeEdit& edit, const std::string& name,
                          const std::string& text, int row,
                          std::initializer_list<bl::Color> colours,
                          void (RuntimeEdit::*set)(bl::GameObject&)) {
    caption(page, name, text, row);
    bl::GameObject& strip = ui::rect(page, name, {{0, 0}, {206, rowY(row)}, {240, 44}});
    float x = 0;
    // Numbers the swatches' object names within the row: BaseColour0, BaseColour1 and so on.
    int i = 0;
    bl::Ref<RuntimeEdit> self(&edit);
    for (bl::Color c : colours) {
        bl::Button& b =
            ui::button(strip, name + std::to_string(i++), "", {{0, 0.5f}, {x, 0}, {42, 42}}, c);
        // The listener hands over the swatch's own object, not the colour `c`, since that is what
        // the setters take. Both the editor and the swatch are tested first, as either may be gone
        // by then.
        bl::Ref<bl::GameObject> swatch(&b.gameObject());
        b.onClick.add([self, swatch, set] {
            if (self && swatch) (self.get()->*set)(*swatch);
        });
        // A swatch is 42 wide, so a step of 50 leaves a gap of 8: they start at 0, 50, 100, 150.
        x += 50;
    }
    return strip;
}

// Binds one control's change event to a call on the editor. The new value is accepted as `auto`
// and dropped, which lets sliders, toggles and dropdowns share this template although their events
// carry different types. The Ref makes a change after the editor is gone harmless.
template <class Control, class Fn>
void onChange(Control& control, RuntimeEdit& edit, Fn fn) {
    bl::Ref<RuntimeEdit> self(&edit);
    control.onValueChanged.add([self, fn](auto) {
        if (self) fn(*self);
    });
}

// kNone is black and serves as the first GLOW choice: black as an emission colour adds no light.
constexpr bl::Color kBlue{0.10f, 0.25f, 0.85f, 1}, kWhite{0.92f, 0.93f, 0.95f, 1},
    kBlack{0.06f, 0.06f, 0.08f, 1}, kRed{0.80f, 0.08f, 0.10f, 1}, kGold{0.95f, 0.70f, 0.15f, 1},
    kGreen{0.10f, 0.60f, 0.30f, 1}, kSilver{0.70f, 0.72f, 0.76f, 1}, kNone{0, 0, 0, 1},
    kCyan{0.10f, 0.80f, 0.95f, 1}, kPink{0.95f, 0.20f, 0.60f, 1};

}  // namespace

game::RuntimeEdit& buildPaintEditor(bl::GameObject& canvas, bl::Button& opener) {
    // Under the counters, over the garage's right-hand buttons.
    bl::GameObject& root =
        ui::panel(canvas, "PaintEditor", {{1, 1}, {-24, -20}, {470, 600}}, "PAINT SHOP");
    root.getComponent<bl::Image>()->color = kPanel;
    // The editor lives beside its panel, so its once-a-second reading runs while it is shut.
    auto& edit =
        canvas.world().createObject("PaintShop", &canvas.transform()).addComponent<RuntimeEdit>();
    // Canvas receives the shop's panel, not the `canvas` argument, and Setting the button that
    // opens it.
    edit.Canvas = &root;
    edit.Setting = &opener.gameObject();
    bl::Button& close =
        ui::button(root, "CloseButton", "", {{1, 0}, {-14, 14}, {56, 56}}, palette::decline);
    ui::image(close.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {28, 28}}, palette::text,
              "icon_close")
        .raycastTarget = false;

    // The first string is the object's name, the second the caption. The order matters: tab[0] to
    // tab[3] are bound by index to the page methods at the end.
    const char* tabs[4][2] = {{"BaseTab", "PAINT"},
                              {"FlakesTab", "FLAKES"},
                              {"DecalsTab", "DECALS"},
                              {"CoatTab", "COAT"}};
    bl::Button* tab[4];
    // The tabs start at 18, 128, 238 and 348; the last ends at 348 + 102 = 450 in a panel 470
    // wide, so a fifth would need narrower tabs.
    for (int i = 0; i < 4; ++i) {
        tab[i] = &ui::button(root, tabs[i][0], tabs[i][1],
                             {{0, 0}, {18 + 110 * static_cast<float>(i), 72}, {102, 46}},
                             palette::button, 22);
    }
    // The four pages fill the same area and use the same rows, so they would be drawn over one
    // another unless one is shown at a time. The COAT tab's page is the one called Reflection.
    bl::GameObject& base = ui::layer(root, "Base");
    bl::GameObject& flakes = ui::layer(root, "Flakes");
    bl::GameObject& decals = ui::layer(root, "Decals");
    bl::GameObject& coat = ui::layer(root, "Reflection");
    edit.Base = &base;
    edit.Flakes = &flakes;
    edit.Decals = &decals;
    edit.Reflection = &coat;

    // In these calls the numbers are row, maximum and start value. Most ranges end at 1; the two
    // exponent-like sliders, EDGE FALL-OFF and POWER, go to 10.
    edit.Metallic = &sliderRow(base, "Metallic", "METALLIC", 0, 1, 0);
    edit.Glossiness = &sliderRow(base, "Glossiness", "GLOSS", 1, 1, 0.55f);
    edit.FresnelScale = &sliderRow(base, "FresnelScale", "EDGE SHINE", 2, 1, 0.5f);
    edit.FresnelPaintExponent = &sliderRow(base, "FresnelPaintExponent", "EDGE FALL-OFF", 3, 10, 4);
    // The editor keeps no pointer to this row: the swatches' listeners, attached inside swatchRow,
    // are all it needs.
    swatchRow(base, edit, "BaseColour", "PAINT", 4, {kBlue, kWhite, kBlack, kRed, kGreen},
              &RuntimeEdit::set_Color);
    swatchRow(base, edit, "SecondPaint", "SECOND PAINT", 5, {kWhite, kBlack, kSilver, kGold},
              &RuntimeEdit::set_SecondaryPaint);
    swatchRow(base, edit, "Glow", "GLOW", 6, {kNone, kCyan, kPink, kGold},
              &RuntimeEdit::set_EmissionColor);

    edit.FlakesEnabled = &toggleRow(flakes, "FlakesEnabled", "METAL FLAKES", 0);
    edit.FlakesMetallic = &sliderRow(flakes, "FlakesMetallic", "FLAKE METAL", 1, 1, 0.8f);
    edit.FlakesSmoothness = &sliderRow(flakes, "FlakesSmoothness", "FLAKE SHINE", 2, 1, 0.7f);
    edit.FlakesSize = &sliderRow(flakes, "FlakesSize", "FLAKE SIZE", 3, 1, 0.3f);
    edit.FlakesQuantity = &sliderRow(flakes, "FlakesQuantity", "AMOUNT", 4, 1, 1);
    edit.FlakesDistance = &sliderRow(flakes, "FlakesDistance", "SEEN TO (M)", 5, 100, 30);
    edit.FlakesColorOverride = &toggleRow(flakes, "FlakesColorOverride", "OWN FLAKE COLOUR", 6);

    edit.DecalsEnabled = &toggleRow(decals, "DecalsEnabled", "DECALS", 0);
    edit.DecalsColorOver =
        &choiceRow(decals, "DecalsColorOver", "WITH FLAKES", 1, {"Over Flakes", "Under Flakes"});
    // The five decal setters are separate methods, so a table lets the loop choose one by index.
    // For i = 0 the row is Decal1, captioned DECAL 1, on row 2 and bound to set_1DecalColor; i = 4
    // lands on row 6.
    void (RuntimeEdit::*decal[5])(bl::GameObject&) = {
        &RuntimeEdit::set_1DecalColor, &RuntimeEdit::set_2DecalColor, &RuntimeEdit::set_3DecalColor,
        &RuntimeEdit::set_4DecalColor, &RuntimeEdit::set_5DecalColor};
    for (int i = 0; i < 5; ++i) {
        swatchRow(decals, edit, "Decal" + std::to_string(i + 1), "DECAL " + std::to_string(i + 1),
                  2 + i, {kWhite, kBlack, kRed, kGold}, decal[i]);
    }

    edit.ClearCoatEnabled = &toggleRow(coat, "ClearCoatEnabled", "CLEAR COAT", 0);
    edit.ReflectionIntensity = &sliderRow(coat, "ReflectionIntensity", "REFLECTION", 1, 1, 1);
    edit.ReflectionStrength = &sliderRow(coat, "ReflectionStrength", "STRENGTH", 2, 1, 0.5f);
    edit.ReflectionPower = &sliderRow(coat, "ReflectionPower", "POWER", 3, 10, 3);
    edit.ReflectionBlur = &sliderRow(coat, "ReflectionBlur", "BLUR", 4, 1, 0.1f);
    edit.ClearCoatSmoothness = &sliderRow(coat, "ClearCoatSmoothness", "COAT SHINE", 5, 1, 0.9f);
    edit.ClearCoatNormalScale = &sliderRow(coat, "ClearCoatNormalScale", "COAT RIPPLE", 6, 1, 0);
    edit.ReflectionColorOverride =
        &toggleRow(coat, "ReflectionColorOverride", "TINTED REFLECTION", 7);
    // Unlike the other swatch rows, the whole strip is stored in the editor, so the editor can
    // reach it as one object.
    edit.ReflectionColor =
        &swatchRow(coat, edit, "ReflectionColor", "TINT", 8, {kCyan, kGold, kPink, kSilver},
                   &RuntimeEdit::set_ReflectionColor);
    edit.ReflectionColorOver =
        &choiceRow(coat, "ReflectionColorOver", "COAT LAYER", 9, {"Over Flakes", "Under Flakes"});

    // Every control writes its change into the material at once.
    using Slider = bl::Ref<bl::Slider> RuntimeEdit::*;
    // Pairs a slider field with the setter to run when it moves. A new slider needs an entry here
    // too; without one it would move but change nothing.
    const std::pair<Slider, void (RuntimeEdit::*)()> numbers[] = {
        {&RuntimeEdit::Metallic, &RuntimeEdit::set_Metallic},
        {&RuntimeEdit::Glossiness, &RuntimeEdit::set_Glossiness},
        {&RuntimeEdit::FresnelScale, &RuntimeEdit::set_FresnelScale},
        {&RuntimeEdit::FresnelPaintExponent, &RuntimeEdit::set_FresnelPaintExponent},
        {&RuntimeEdit::FlakesMetallic, &RuntimeEdit::set_FlakesMetallic},
        {&RuntimeEdit::FlakesSmoothness, &RuntimeEdit::set_FlakesSmoothness},
        {&RuntimeEdit::FlakesSize, &RuntimeEdit::set_FlakesSize},
        {&RuntimeEdit::FlakesQuantity, &RuntimeEdit::set_FlakesQuantity},
        {&RuntimeEdit::FlakesDistance, &RuntimeEdit::set_FlakesDistance},
        {&RuntimeEdit::ReflectionIntensity, &RuntimeEdit::set_ReflectionIntensity},
        {&RuntimeEdit::ReflectionStrength, &RuntimeEdit::set_ReflectionStrength},
        {&RuntimeEdit::ReflectionPower, &RuntimeEdit::set_ReflectionPower},
        {&RuntimeEdit::ReflectionBlur, &RuntimeEdit::set_ReflectionBlur},
        {&RuntimeEdit::ClearCoatSmoothness, &RuntimeEdit::set_ClearCoatSmoothness},
        {&RuntimeEdit::ClearCoatNormalScale, &RuntimeEdit::set_ClearCoatNormalScale},
    };
    // The fields are dereferenced here, so they must have been filled above. `set` is copied into
    // the listener, because the array is local and gone once this function returns.
    for (const auto& [slider, set] : numbers)
        onChange(*(edit.*slider), edit, [set](RuntimeEdit& e) { (e.*set)(); });
    onChange(*edit.FlakesEnabled, edit, [](RuntimeEdit& e) { e.set_FlakesEnabled(); });
    onChange(*edit.DecalsEnabled, edit, [](RuntimeEdit& e) { e.set_DecalsEnabled(); });
    onChange(*edit.ClearCoatEnabled, edit, [](RuntimeEdit& e) { e.set_ClearCoatEnabled(); });
    // The two colour-override setters take an object, so these listeners pass the toggle's own.
    onChange(*edit.FlakesColorOverride, edit, [](RuntimeEdit& e) {
        e.set_FlakesColorOverride(e.FlakesColorOverride->gameObject());
    });
    onChange(*edit.ReflectionColorOverride, edit, [](RuntimeEdit& e) {
        e.set_ReflectionColorOverride(e.ReflectionColorOverride->gameObject());
    });
    onChange(*edit.DecalsColorOver, edit, [](RuntimeEdit& e) { e.set_DecalsColorOver(); });
    onChange(*edit.ReflectionColorOver, edit, [](RuntimeEdit& e) { e.set_ReflectionColorOver(); });

    onClick(*tab[0], edit, &RuntimeEdit::BaseMenu);
    onClick(*tab[1], edit, &RuntimeEdit::FlakesMenu);
    onClick(*tab[2], edit, &RuntimeEdit::DecalsMenu);
    onClick(*tab[3], edit, &RuntimeEdit::ReflectionMenu);
    // The opener and the close button run the same method, so whether the panel opens or shuts is
    // decided in the editor and not here.
    onClick(opener, edit, &RuntimeEdit::set_Settings);
    onClick(close, edit, &RuntimeEdit::set_Settings);
    // Runs the PAINT tab's method once the pages and controls are in place, so the shop first
    // opens on that page. The panel is hidden afterwards; the editor sits on another object and
    // stays active.
    edit.BaseMenu();
    root.setActive(false);
    return edit;
}

}  // namespace content
