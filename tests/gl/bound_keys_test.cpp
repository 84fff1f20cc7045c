// A binding saved in the player's [keys] and read back drives the real key
// callback: the bound key gives the action's command, the key it replaced
// gives nothing, and a key of no action still acts as itself.
#include "app/game_bindings.h"
#include "app/game/game_clock.h"
#include "app/glfw_input.h"
#include "framework/settings_file.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vantreval {
namespace {

bool gives(GlfwFrameSource& source, GLFWwindow* window, int key, GameCommand command) {
    keyCallback(window, key, 0, GLFW_PRESS, 0);
    keyCallback(window, key, 0, GLFW_RELEASE, 0);
    const InputRecord record = source.takeInput(GameClock{});
    return std::find(record.commands.begin(), record.commands.end(), command) !=
           record.commands.end();
}

TEST(BoundKeys, ASavedBindingDrivesTheKeyCallback) {
    testing::GlContext context(64, 64);
    ASSERT_TRUE(context.ok());
    GlfwFrameSource source(context.window());
    registerInputCallbacks(context.window(), source);

    std::ostringstream messages;
    const SettingsFile file =
        SettingsFile::fromText("[keys]\npause = P, Pad Start\nscreenshot = F3\n"
                               "jump = Space, Pad Y\n");
    const std::vector<Binding> shipped = defaultBindings();
    const std::vector<Binding> bound =
        readBindings(shipped, file.sectionKeys(keysSection), messages);
    EXPECT_EQ(messages.str(), "");
    source.setKeyRemap(KeyRemap(shipped, bound));

    GLFWwindow* window = context.window();
    EXPECT_TRUE(gives(source, window, GLFW_KEY_P, GameCommand::togglePause));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_P, GameCommand::togglePbrPreview))
        << "P is the pause key now";
    EXPECT_TRUE(gives(source, window, GLFW_KEY_F3, GameCommand::screenshot));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_F3, GameCommand::togglePause));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_F12, GameCommand::screenshot))
        << "F12 was the screenshot's and is nobody's now";
    EXPECT_TRUE(gives(source, window, GLFW_KEY_H, GameCommand::toggleHud));

    // The pad reader sees A while Y is down, and nothing for A itself.
    PadState pad;
    pad.setButton(PadButton::y, true);
    pad.setButton(PadButton::start, true);
    PadState remapped = remapPad(pad, KeyRemap(shipped, bound));
    EXPECT_TRUE(remapped.button(PadButton::a));
    EXPECT_FALSE(remapped.button(PadButton::y));
    EXPECT_TRUE(remapped.button(PadButton::start)) << "pause keeps its pad button";
    pad = PadState{};
    pad.setButton(PadButton::a, true);
    remapped = remapPad(pad, KeyRemap(shipped, bound));
    EXPECT_FALSE(remapped.button(PadButton::a));
}

} // namespace
} // namespace vantreval
