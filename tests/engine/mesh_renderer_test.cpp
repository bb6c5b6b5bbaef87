#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

// A renderer's own material is a copy; a shared one put on later is shared again, and changing
// the renderer's own material after that copies it rather than changing every sharer.
TEST(MeshRendererMaterial, ASharedMaterialPutOnLaterIsCopiedBeforeItIsChanged) {
    HeadlessGame game;
    auto& a = game.world().createObject("A").addComponent<MeshRenderer>();
    auto& b = game.world().createObject("B").addComponent<MeshRenderer>();
    a.material().setColor(Color{1, 0, 0, 1});
    MaterialRef red = makeMaterial("Red", Color{1, 0, 0, 1});
    a.setSharedMaterial(red);
    b.setSharedMaterial(red);
    EXPECT_EQ(a.sharedMaterial(), red);
    a.material().setFloat("_Metallic", 0.7f);
    EXPECT_NE(a.sharedMaterial(), red) << "a copy of its own";
    EXPECT_FLOAT_EQ(a.sharedMaterial()->getFloat("_Metallic"), 0.7f);
    EXPECT_FALSE(red->hasProperty("_Metallic")) << "the shared paint is untouched";
    EXPECT_FALSE(b.sharedMaterial()->hasProperty("_Metallic"));
    EXPECT_EQ(a.sharedMaterial()->color(), red->color()) << "copied from the shared one";
}

}  // namespace
}  // namespace bl::test
