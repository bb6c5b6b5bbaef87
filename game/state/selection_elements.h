/*
 * Bundles the engine references of one screen in a plain aggregate with no behaviour of its own,
 * so whoever fills it decides which entries are set.
 */
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The garage screen's references.
struct Selection_Elements {
    bl::Ref<bl::GameObject> LoadingScreen;
    bl::Ref<bl::Image> Speed_Bar;
    bl::Ref<bl::Image> Handling_Bar;
    bl::Ref<bl::Image> Acceleration_Bar;
    bl::Ref<bl::Image> NITRO;
    bl::Ref<bl::Text> Speed_text;
    bl::Ref<bl::Text> Handling_text;
    bl::Ref<bl::Text> Acceleration_text;
    bl::Ref<bl::Text> NITRO_text;
    // Held as a Button, so `interactable` can be set directly; the neighbours typed GameObject
    // need a component lookup first.
    bl::Ref<bl::Button> PlayBtn;
    bl::Ref<bl::GameObject> NextBtn;
    bl::Ref<bl::GameObject> PrevBtn;
    bl::Ref<bl::Button> BuyButton;
    bl::Ref<bl::Button> buywithWatchVideo;
    bl::Ref<bl::Text> playerPrice;
    bl::Ref<bl::GameObject> priceObject;
    bl::Ref<bl::GameObject> NotEnoughCurrency;
    bl::Ref<bl::GameObject> customizedButton;
    std::vector<bl::Ref<bl::Image>> Currency;  // the price icons
};

}  // namespace game
