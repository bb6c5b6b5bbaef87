#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace game {

// The paint editor: tunes the car paint of one vehicle on show (base paint, metallic flakes,
// decals and a clear coat). Its controls show the material's values, read again once a
// second, and every change of a control goes straight into the material. While its panel is
// open the orbit camera's drag is the editor's.
class RuntimeEdit : public bl::Component {
  public:
    bl::Ref<bl::GameObject> Mesh;  // the vehicle whose renderer's material is edited
    bl::MaterialRef Mat;           // that material, read again each second

    bl::Ref<bl::Slider> Metallic, Glossiness, FresnelScale, FresnelPaintExponent;
    bl::Ref<bl::Slider> FlakesMetallic, FlakesSmoothness, FlakesSize, FlakesQuantity,
        FlakesDistance;
    bl::Ref<bl::Slider> ReflectionIntensity, ReflectionStrength, ReflectionPower, ReflectionBlur;
    bl::Ref<bl::Slider> ClearCoatSmoothness, ClearCoatNormalScale;
    bl::Ref<bl::Toggle> FlakesEnabled, DecalsEnabled, ClearCoatEnabled;
    bl::Ref<bl::Toggle> FlakesColorOverride, ReflectionColorOverride;
    bl::Ref<bl::Dropdown> DecalsColorOver, ReflectionColorOver;
    bl::Ref<bl::GameObject> ReflectionColor;                   // the reflection colour's swatches
    bl::Ref<bl::GameObject> Base, Flakes, Decals, Reflection;  // the four pages
    bl::Ref<bl::GameObject> Canvas;                            // the editor's panel
    bl::Ref<bl::GameObject> Setting;                           // the button that opens it

    void start() override;
    // Reads the material back into every control.
    void Refresh();

    void set_Metallic();
    void set_Glossiness();
    void set_FresnelScale();
    void set_FresnelPaintExponent();
    void set_FlakesMetallic();
    void set_FlakesSmoothness();
    void set_FlakesSize();
    void set_FlakesQuantity();
    void set_FlakesDistance();
    void set_ReflectionIntensity();
    void set_ReflectionStrength();
    void set_ReflectionPower();
    void set_ReflectionBlur();
    void set_ClearCoatSmoothness();
    void set_ClearCoatNormalScale();

    // The colour setters take the swatch clicked and write its colour.
    void set_Color(bl::GameObject& swatch);
    void set_SecondaryPaint(bl::GameObject& swatch);
    void set_EmissionColor(bl::GameObject& swatch);
    void set_ReflectionColor(bl::GameObject& swatch);
    void set_1DecalColor(bl::GameObject& swatch);
    void set_2DecalColor(bl::GameObject& swatch);
    void set_3DecalColor(bl::GameObject& swatch);
    void set_4DecalColor(bl::GameObject& swatch);
    void set_5DecalColor(bl::GameObject& swatch);

    // 1 or 0 from the toggle on `g`.
    void set_FlakesColorOverride(bl::GameObject& g);
    void set_ReflectionColorOverride(bl::GameObject& g);
    void set_FlakesEnabled();
    void set_DecalsEnabled();
    void set_ClearCoatEnabled();
    void set_DecalsColorOver();
    void set_ReflectionColorOver();

    void BaseMenu();
    void FlakesMenu();
    void DecalsMenu();
    void ReflectionMenu();
    // Opens the editor when it is closed and closes it when open.
    void set_Settings();

    // Turns one keyword of the edited material on or off.
    void SetKeyword(std::string_view keyword, bool state);

  private:
    bl::Material* material();
    void writeFloat(const bl::Ref<bl::Slider>& slider, std::string_view property);
    void writeColor(const bl::GameObject& swatch, std::string_view property);
    void showPage(const bl::Ref<bl::GameObject>& page);
    void orbitInput();
};

}  // namespace game
