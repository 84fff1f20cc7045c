// Every toggle key through the real key callback and the frame's record: the
// global it changes, and for F1 and F2 the OpenGL state that goes with it.
#include "support/shown_run.h"
#include "physics/camera.h"
#include "app/game/game_globals.h"
#include "app/glfw_input.h"
#include "support/gl_context.h"

#include <functional>
#include <string>

namespace vantreval {
namespace {

using testing::GlTest;

struct ToggleCase {
    const char* name;
    int key;
    std::function<double()> read;  // the global, as a number
    double change;                 // on one press; 0 = a flip between 0 and 1
    std::function<bool()> glState; // must match the global after the press (F1, F2)
};

double flag(bool value) {
    return value ? 1.0 : 0.0;
}

bool polygonModeIsLine() {
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    return mode[0] == GL_LINE;
}

TEST_F(GlTest, EachToggleKeyChangesItsGlobal) {
    const ToggleCase cases[] = {
        {"F1", GLFW_KEY_F1, [] { return flag(wireframe); }, 0,
         [] { return polygonModeIsLine() == wireframe; }},
        {"F2", GLFW_KEY_F2, [] { return flag(backfaceCulling); }, 0,
         [] { return (glIsEnabled(GL_CULL_FACE) == GL_TRUE) == backfaceCulling; }},
        {"F6", GLFW_KEY_F6, [] { return flag(boostMode); }, 0, nullptr},
        {"N", GLFW_KEY_N, [] { return flag(drawNormals); }, 0, nullptr},
        {"T", GLFW_KEY_T, [] { return flag(drawTexcoords); }, 0, nullptr},
        {"G", GLFW_KEY_G, [] { return flag(gammaCorrection); }, 0, nullptr},
        {"R", GLFW_KEY_R, [] { return flag(hdrEnabled); }, 0, nullptr},
        {"B", GLFW_KEY_B, [] { return flag(bloomEnabled); }, 0, nullptr},
        {"H", GLFW_KEY_H, [] { return flag(showHud); }, 0, nullptr},
        {"P", GLFW_KEY_P, [] { return flag(pbrPreview); }, 0, nullptr},
        {"Up", GLFW_KEY_UP, [] { return double(exposure); }, 0.1, nullptr},
        {"Down", GLFW_KEY_DOWN, [] { return double(exposure); }, -0.1, nullptr},
        {"J", GLFW_KEY_J, [] { return double(health); }, -2, nullptr},
        {"K", GLFW_KEY_K, [] { return double(health); }, 2, nullptr},
    };
    GLFWwindow* window = context->window();
    GlfwFrameSource source(window);
    registerInputCallbacks(window, source);
    auto nextFrame = [&source] {
        applyRenderEffects(testing::applyToShown(source.takeInput(GameClock{})));
    };
    exposure = 0.5f;
    health = 50;
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int press = 0; press < 2; ++press) {
            const double before = c.read();
            keyCallback(window, c.key, 0, GLFW_PRESS, 0);
            nextFrame();
            const double after = c.read();
            if (c.change == 0)
                EXPECT_EQ(after, 1.0 - before);
            else
                EXPECT_NEAR(after - before, c.change, 1e-6);
            if (c.glState) {
                EXPECT_TRUE(c.glState());
            }
            // Only J and K act on the release as well.
            const double beforeRelease = c.read();
            keyCallback(window, c.key, 0, GLFW_RELEASE, 0);
            nextFrame();
            if (c.key == GLFW_KEY_J || c.key == GLFW_KEY_K)
                EXPECT_NEAR(c.read() - beforeRelease, c.change, 1e-6);
            else
                EXPECT_EQ(c.read(), beforeRelease);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace vantreval
