#pragma once

#include "app/render/instance_data.h"
#include "app/render/model_library.h"
#include "engine/math/color.h"

namespace bl {
class Material;
}

namespace bl::app {

// What a renderer's material says about its surface, read once per renderer and frame, and
// how each part of a model looks under it.
class MaterialLook {
  public:
    // `water` when the object is tagged "Water" (a material named "Water" says so too).
    MaterialLook(const Material& material, bool water);

    // A plain shape in the material's colour.
    SurfaceLook shape() const;
    // A model's part, at game time `time` (siren lamps flash).
    SurfaceLook part(const ModelPart& part, float time) const;
    bool water() const { return water_; }
    float alpha() const { return color_.a; }

  private:
    // A painted part's shine under the clear coat, from its own.
    float paintGloss(float gloss) const;
    SurfaceLook look(Color color, Color emission, float metallic, float glossiness,
                     float clearCoat) const;

    Color color_;
    Color secondary_;
    bool hasSecondary_;
    bool plainWhite_;  // the material gives no colour of its own
    Color emission_;
    float metallic_;
    float glossiness_;
    bool hasGlossiness_;
    float clearCoat_;
    float coatSmoothness_ = -1;  // the clear coat's own shine, negative when unset
    float coatBlur_ = 0;         // how blurred its reflection is
    float flakes_;
    float flakesMetallic_ = 0;
    bool siren_;
    bool sirenDriven_;
    float sirenRed_;
    float sirenBlue_;
    bool water_;
};

}  // namespace bl::app
