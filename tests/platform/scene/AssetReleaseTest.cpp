// A scene's assets go when the scene does: what only the old scene used is forgotten (and
// freed), what the new scene also uses is the same object still.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class AssetRelease : public WorldTest {};

std::string sceneWith(const std::vector<std::string>& materials) {
    std::string objects;
    for (size_t i = 0; i < materials.size(); ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
                   R"(", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": ")" +
                   materials[i] + "\"}]}";
    return R"({"objects": [)" + objects + "]}";
}

TEST_F(AssetRelease, WhatOnlyTheOldSceneUsedGoesAndWhatBothUseStays) {
    content("materials/Old.json", R"({"color": "#FF0000"})");
    content("materials/Both.json", R"({"color": "#00FF00"})");
    content("scenes/A.json", sceneWith({"materials/Old.json", "materials/Both.json"}));
    content("scenes/B.json", sceneWith({"materials/Both.json"}));
    world.loadScene("A");
    frames(1);
    std::weak_ptr<Material> old = loadAsset<Material>("materials/Old.json").shared();
    std::weak_ptr<Material> both = loadAsset<Material>("materials/Both.json").shared();
    ASSERT_FALSE(old.expired());
    // Something the game holds itself survives the switch too.
    Asset<Material> held = loadAsset<Material>("materials/Old.json");

    world.loadScene("B");
    frames(1);
    EXPECT_FALSE(old.expired()) << "still held";
    EXPECT_EQ(loadAsset<Material>("materials/Old.json").get(), held.get());
    EXPECT_EQ(loadAsset<Material>("materials/Both.json").get(), both.lock().get());
    EXPECT_EQ(obj("O0").getComponent<MeshRenderer>()->material.get(), both.lock().get());

    held = {};
    world.loadScene("A");
    frames(1);
    world.loadScene("B");
    frames(1);
    EXPECT_TRUE(old.expired()) << "nothing holds it once A has gone again";
    EXPECT_FALSE(both.expired());
}

}  // namespace
}  // namespace mw::test
