#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

// A named set of tyre models.
struct TyresModel {
    std::string name;
    std::vector<bl::Ref<bl::GameObject>> Models;
};

}  // namespace game
