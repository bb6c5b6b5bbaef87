#!/usr/bin/env bash
# The layer check on small planted trees: one file with one include per case, and whether the
# check must refuse it (naming the file and line) or let it through. Then the real tree.
# Usage: check_layers_test.sh CHECK_SCRIPT REPO_ROOT SCRATCH_DIR
set -uo pipefail
check="$1"
repo="$2"
scratch="$3"

# file | include line | 1 when the check must refuse it
cases=(
    'engine/core/a.cpp|#include "engine/core/ref.h"|0'
    'engine/physics/a.cpp|#include <btBulletDynamicsCommon.h>|0'
    'engine/core/a.h|#include "packages/ads/ad_network.h"|1'
    'engine/core/a.cpp|#include "game/ads/ads_manager.h"|1'
    'engine/scene/a.cpp|#include "content/scenes/gameplay.h"|1'
    'engine/render/a.cpp|#include "app/render/renderer.h"|1'
    'engine/render/a.cpp|#include <SDL.h>|1'
    'engine/render/a.cpp|#include <GLES3/gl3.h>|1'
    'engine/ui/a.cpp|  #  include <imgui.h>|1'
    'packages/ads/a.cpp|#include "engine/core/component.h"|0'
    'packages/ads/a.cpp|#include "packages/network/network.h"|0'
    'packages/ads/a.h|#include "game/ads/ads_manager.h"|1'
    'packages/minimap/a.cpp|#include "app/render/renderer.h"|1'
    'packages/minimap/a.cpp|#include <imgui_internal.h>|1'
    'game/ads/a.cpp|#include "packages/ads/ad_network.h"|0'
    'game/ads/a.cpp|#include "game/services/my_firebase.h"|0'
    'game/frontend/a.cpp|#include "app/ui/ui_painter.h"|1'
    'game/frontend/a.cpp|#include "content/ui_kit.h"|1'
    'game/frontend/a.cpp|#include <SDL2/SDL_keycode.h>|1'
    'game/vehicles/a.h|#include <EGL/egl.h>|1'
    'game/vehicles/a.h|// #include "app/render/renderer.h" is not an include|0'
    'content/scenes/a.cpp|#include "game/gameplay/game_controller.h"|0'
    'content/scenes/a.cpp|#include "app/session.h"|1'
    'content/scenes/a.cpp|#include <GL/gl.h>|1'
)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

n=0
for row in "${cases[@]}"; do
    IFS='|' read -r file include refused <<<"$row"
    n=$((n + 1))
    tree="$scratch/case$n"
    rm -rf "$tree"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#pragma once\n\n%s\n' "$include" >"$tree/$file"
    out="$("$check" "$tree" 2>&1)"
    rc=$?
    if [ "$refused" = 1 ]; then
        [ "$rc" -eq 1 ] || fail "$file with '$include': exit $rc, expected 1"
        grep -qF "$file:3: ${file%%/*} may not include" <<<"$out" ||
            fail "$file with '$include': the message does not name it: $out"
    else
        [ "$rc" -eq 0 ] || fail "$file with '$include': refused ($out)"
    fi
done

# A bad include among clean files is still found, and only it is reported.
tree="$scratch/mixed"
rm -rf "$tree"
mkdir -p "$tree/engine/core" "$tree/game/state"
printf '#include "engine/core/ref.h"\n' >"$tree/engine/core/ok.cpp"
printf '#include <vector>\n\n#include "app/headless.h"\n' >"$tree/game/state/bad.cpp"
out="$("$check" "$tree" 2>&1)"
[ $? -eq 1 ] || fail "mixed tree passed"
[ "$(grep -c 'may not include' <<<"$out")" -eq 1 ] || fail "mixed tree: $out"
grep -qF 'game/state/bad.cpp:3: game may not include "app/headless.h"' <<<"$out" ||
    fail "mixed tree: $out"

"$check" "$scratch/no-such-folder" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing folder is not a usage error"

out="$("$check" "$repo" 2>&1)" || fail "the repository itself: $out"

if [ "$failures" -ne 0 ]; then
    echo "$failures of $((n + 3)) checks failed"
    exit 1
fi
echo "all $((n + 3)) layer checks held"
