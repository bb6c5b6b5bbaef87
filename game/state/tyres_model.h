#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

// A named set of tyre models.
struct TyresModel {
    std::string name;
    std::vector<bl::Ref<bl::GameObject>> Models;
};
