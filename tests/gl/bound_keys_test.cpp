// A binding saved in the player's [keys] and read back makes the bound key
// table, and that one table drives the real key callback, the pad reader and
// the controls panel: the bound input gives the action, the input it
// replaced gives nothing, an input left alone still acts as itself, and the
// action whose key the file took is listed with no key.
#include "app/control_names.h"
#include "run/game_clock.h"
#include "app/game_bindings.h"
#include "app/glfw_input.h"
#include "app/keys/bound_key_table.h"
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

bool padGives(const KeyTable& table, PadButton button, GameCommand command) {
    PadReader reader(table);
    PadState pad;
    reader.read(pad, 0.016f, {}); // the pad appears with nothing down
    pad.setButton(button, true);
    const PadContribution out = reader.read(pad, 0.016f, {});
    return std::find(out.commands.begin(), out.commands.end(), command) != out.commands.end();
}

// What the controls panel lists for `label`, keyboard and pad lines joined.
std::string controlsFor(const KeyTable& table, const std::string& label) {
    std::string text;
    for (const ControlLine& line : controlLines(table, true, [](int) { return std::string(); }))
        if (line.action == label) text += (text.empty() ? "" : "; ") + line.control;
    return text;
}

TEST(BoundKeys, ASavedBindingDrivesTheGathererThePadAndTheControlsPanel) {
    testing::GlContext context(64, 64);
    ASSERT_TRUE(context.ok());
    GlfwFrameSource source(context.window());
    registerInputCallbacks(context.window(), source);

    std::ostringstream messages;
    const SettingsFile file = SettingsFile::fromText("[keys]\npause = P, Pad Y\nscreenshot = F3\n");
    const std::vector<Binding> shipped = defaultBindings();
    const std::vector<Binding> bound =
        readBindings(shipped, file.sectionKeys(keysSection), messages);
    EXPECT_EQ(messages.str(),
              "Key bindings: pause takes P from material_preview, which has no key now\n");
    const KeyTable table = boundKeyTable(defaultKeyTable(), shipped, bound);
    source.setKeyTable(table);

    GLFWwindow* window = context.window();
    EXPECT_TRUE(gives(source, window, GLFW_KEY_P, GameCommand::togglePause));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_P, GameCommand::togglePbrPreview))
        << "P is the pause key now";
    EXPECT_TRUE(gives(source, window, GLFW_KEY_F3, GameCommand::screenshot));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_F3, GameCommand::togglePause));
    EXPECT_FALSE(gives(source, window, GLFW_KEY_F12, GameCommand::screenshot))
        << "F12 was the screenshot's and is nobody's now";
    EXPECT_TRUE(gives(source, window, GLFW_KEY_H, GameCommand::toggleHud));
    EXPECT_TRUE(gives(source, window, GLFW_KEY_N, GameCommand::toggleNormals));

    EXPECT_TRUE(padGives(table, PadButton::y, GameCommand::togglePause));
    EXPECT_FALSE(padGives(table, PadButton::start, GameCommand::togglePause));
    EXPECT_TRUE(padGives(table, PadButton::back, GameCommand::showControls));

    EXPECT_EQ(controlsFor(table, "pause"), "P; Pad: Y")
        << "the saved list replaces the shipped one";
    EXPECT_EQ(controlsFor(table, "screenshot"), "F3");
    EXPECT_EQ(controlsFor(table, "material preview"), "no key")
        << "the action that gave up P says so";
}

} // namespace
} // namespace vantreval
