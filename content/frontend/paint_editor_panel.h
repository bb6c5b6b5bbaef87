#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/frontend/runtime_edit.h"

namespace content {

// The garage's paint shop: a panel on the right with four pages (paint, flakes, decals, coat)
// of sliders, switches, choices and colour swatches, hidden until `opener` is pressed. The
// editor it returns edits whatever vehicle its `Mesh` is.
game::RuntimeEdit& buildPaintEditor(bl::GameObject& canvas, bl::Button& opener);

}  // namespace content
