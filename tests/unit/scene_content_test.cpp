// The level's data that the frame turns into matrices: the torch carried by
// the player, the statue's placement and the screen texts.
#include "app/game/scene_content.h"

#include <gtest/gtest.h>

namespace vantreval {
namespace {

glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

void expectNear(const glm::vec3& a, const glm::vec3& b, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(SceneContent, TorchIsCarriedBesideThePlayerAndCastsItsShadowFromThere) {
    const glm::vec3 p{12.0f, 1.75f, -7.0f};
    const scene::TorchMatrices torch = scene::torchMatrices(p);
    const glm::vec3 f{12.5f, 0.625f, -7.0f};
    const glm::vec3 h{12.5f, 0.54f, -7.0f};

    expectNear(apply(torch.flame, {0, 0, 0}), f, "flame centre");
    expectNear(apply(torch.flame, {1, 0, 0}) - f, {0.95f, 0, 0}, "flame scale");
    const glm::mat4 drawn = scene::flameDrawMatrix(torch.flame);
    expectNear(apply(drawn, {0, 0, 0}), f, "drawn flame keeps its place");
    expectNear(apply(drawn, {1, 1, 1}) - f, glm::vec3(0.095f), "drawn flame is a tenth");

    expectNear(apply(torch.handle, {0, 0, 0}), h, "handle centre");
    expectNear(apply(torch.handle, {1, 1, 1}) - h, {0.1f, 0.4f, 0.1f}, "handle scale");

    // The shadow casters are where the visible torch is, not offset by the start.
    expectNear(apply(torch.flameShadow, {0, 0, 0}), f, "flame shadow");
    expectNear(apply(torch.flameShadow, {1, 1, 1}) - f, glm::vec3(0.1f), "flame shadow scale");
    expectNear(apply(torch.handleShadow, {0.17f, 0.17f, 0.17f}),
               apply(torch.handle, {0.17f, 0.17f, 0.17f}), "handle shadow");
}

TEST(SceneContent, StatueStandsUpOnItsPlinthSpot) {
    // The statue model is modelled lying along z; it is turned upright, scaled
    // from centimetres-ish units and moved to x = 11.
    const glm::mat4 m = scene::statueMatrix();
    expectNear(apply(m, {0, 0, 0}), {11, 0, 0}, "origin");
    expectNear(apply(m, {0, 0, 40}), {11, 1, 0}, "model +z becomes world up");
    expectNear(apply(scene::lavaMatrix(), {0, 0, 0}), {0, 0, -1.125f}, "lava offset is scaled");
}

TEST(SceneContent, ScreenTextsUseWholePixelColumnsAndFractionalRows) {
    const scene::ScreenText win = scene::winText(1366, 768);
    EXPECT_FLOAT_EQ(win.x, 341.0f); // 1366 / 4 truncated
    EXPECT_FLOAT_EQ(win.y, static_cast<float>(768 / 2.16));
    EXPECT_EQ(win.text, "You Won!");
    EXPECT_FLOAT_EQ(win.scale, 5.0f);
    const scene::ScreenText hint = scene::hintText(1366, 768);
    EXPECT_FLOAT_EQ(hint.x, 273.0f); // 1366 / 5 truncated
    EXPECT_FLOAT_EQ(hint.y, static_cast<float>(768 / 2.2));
    EXPECT_EQ(hint.text, "Collect 4 keys to win.");
    expectNear(apply(scene::textProjection(1366, 768), {1366, 768, 0}), {1, 1, 0}, "top right");
    expectNear(apply(scene::textProjection(1366, 768), {0, 0, 0}), {-1, -1, 0}, "bottom left");
}

TEST(SceneContent, DiamondTurnsATenthOfADegreeAFrame) {
    glm::mat4 m(1.0f);
    for (int frame = 0; frame < 900; ++frame)
        m = scene::turnDiamond(m);
    // 900 frames: 90 degrees about y, so +x turns to -z.
    expectNear(apply(m, {1, 0, 0}), {0, 0, -1}, "quarter turn", 1e-3f);
}

} // namespace
} // namespace vantreval
