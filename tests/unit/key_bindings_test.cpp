#include "app/game_bindings.h"
#include "app/keys/bound_key_table.h"
#include "app/keys/input_capture.h"
#include "app/keys/key_bindings.h"
#include "framework/ini_edit.h"
#include "framework/settings_file.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

const BoundInput w = keyInput(GLFW_KEY_W), up = keyInput(GLFW_KEY_UP),
                 space = keyInput(GLFW_KEY_SPACE), f3 = keyInput(GLFW_KEY_F3),
                 escape = keyInput(GLFW_KEY_ESCAPE), e = keyInput(GLFW_KEY_E),
                 padA = padInput(GLFW_GAMEPAD_BUTTON_A), padB = padInput(GLFW_GAMEPAD_BUTTON_B),
                 padStart = padInput(GLFW_GAMEPAD_BUTTON_START);

std::vector<Binding> defaults() {
    return {{"walk_forward", "Walk forward", {w}, false, true},
            {"jump", "Jump", {space, padA}, false},
            {"pause", "Pause", {f3, padStart}, false},
            {"interact", "Interact", {}, false, true},
            {"quit", "Quit", {escape}, true}};
}

// Each action's inputs by name, one action a line.
std::string describe(const std::vector<Binding>& bindings) {
    std::string text;
    for (const Binding& b : bindings)
        text += b.action + ": " + inputsText(b) + "\n";
    return text;
}

TEST(KeyBindings, RebindingTable) {
    const std::string shipped = describe(defaults());
    const struct {
        const char* name;
        std::string action;
        BoundInput pressed;
        std::string after;
        std::string notice;
    } cases[] = {
        {"a free key", "walk_forward", up,
         "walk_forward: Up\njump: Space, Pad A\npause: F3, Pad Start\ninteract: no key\nquit: "
         "Escape\n",
         "Walk forward is now on Up."},
        {"a key in use swaps", "walk_forward", space,
         "walk_forward: Space\njump: W, Pad A\npause: F3, Pad Start\ninteract: no key\nquit: "
         "Escape\n",
         "Space moved from Jump to Walk forward; Jump is now on W, Pad A."},
        {"a pad button replaces the pad button only", "jump", padB,
         "walk_forward: W\njump: Space, Pad B\npause: F3, Pad Start\ninteract: no key\nquit: "
         "Escape\n",
         "Jump is now on Pad B."},
        {"a pad button in use swaps with the pad button", "pause", padA,
         "walk_forward: W\njump: Space, Pad Start\npause: F3, Pad A\ninteract: no key\nquit: "
         "Escape\n",
         "Pad A moved from Jump to Pause; Jump is now on Space, Pad Start."},
        {"an action without a key takes one and leaves the other without", "interact", w,
         "walk_forward: no key\njump: Space, Pad A\npause: F3, Pad Start\ninteract: W\nquit: "
         "Escape\n",
         "W moved from Walk forward to Interact; Walk forward has no key now."},
        {"Escape cancels", "walk_forward", escape, shipped,
         "Rebinding cancelled; Walk forward stays on W."},
        {"quit cannot be rebound", "quit", e, shipped, "Quit cannot be rebound."},
        {"walking takes keys only", "walk_forward", padB, shipped,
         "Walk forward takes a key, not a pad button."},
        {"the key already there", "walk_forward", w, shipped, ""},
        {"an unknown action", "fly", e, shipped, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rebinding result = rebind(defaults(), c.action, c.pressed);
        EXPECT_EQ(describe(result.bindings), c.after);
        EXPECT_EQ(result.notice, c.notice);
    }
}

TEST(KeyBindings, NamesReadBackAsTheirInputs) {
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const std::string name = boundInputName(keyInput(key));
        if (name.empty()) continue;
        EXPECT_EQ(boundInputFromName(name), keyInput(key)) << name;
    }
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
        EXPECT_EQ(boundInputFromName(boundInputName(padInput(button))), padInput(button));
    EXPECT_EQ(boundInputName(f3), "F3");
    EXPECT_EQ(boundInputFromName(" pad a "), padA);
    EXPECT_EQ(boundInputFromName("space"), space);
    EXPECT_EQ(boundInputFromName("Hyper"), std::nullopt);
    EXPECT_EQ(boundInputFromName(""), std::nullopt);
}

// Saved by name into [keys], then read back over the defaults.
TEST(KeyBindings, SavedBindingsReadBackAndBadNamesKeepTheDefault) {
    std::vector<Binding> bindings = rebind(defaults(), "walk_forward", space).bindings;
    bindings = rebind(bindings, "interact", e).bindings;
    const std::string file = applyIniChanges("; mine\n", bindingChanges(defaults(), bindings));
    EXPECT_EQ(file, "; mine\n\n[keys]\nwalk_forward = Space\njump = W, Pad A\ninteract = E\n");

    std::ostringstream messages;
    const SettingsFile saved = SettingsFile::fromText(file);
    EXPECT_EQ(readBindings(defaults(), saved.sectionKeys(keysSection), messages), bindings);
    EXPECT_EQ(messages.str(), "");

    // Back at the defaults, the lines go.
    EXPECT_EQ(applyIniChanges(file, bindingChanges(defaults(), defaults())), "; mine\n\n[keys]\n");

    const SettingsFile bad = SettingsFile::fromText(
        "[keys]\nwalk_forward = Hyper\njump = Space, Pad Q\nquit = Q\nfly = F\npause = none\n"
        "interact = Pad X\n");
    const std::vector<Binding> read =
        readBindings(defaults(), bad.sectionKeys(keysSection), messages);
    std::vector<Binding> expected = defaults();
    expected[2].inputs.clear(); // "none" is a choice
    EXPECT_EQ(read, expected);
    EXPECT_EQ(messages.str(),
              "Key bindings: fly is not an action that can be rebound; ignored\n"
              "Key bindings: interact = Pad X names a pad button, but it takes keys only; using "
              "no key\n"
              "Key bindings: jump = Space, Pad Q is not a list of keys and pad buttons; using "
              "Space, Pad A\n"
              "Key bindings: quit is not an action that can be rebound; ignored\n"
              "Key bindings: walk_forward = Hyper is not a list of keys and pad buttons; using W\n");
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

using PadButtons = std::array<bool, capturedPadButtons>;

PadButtons buttonsDown(std::initializer_list<int> down) {
    PadButtons buttons{};
    for (int b : down)
        buttons[static_cast<size_t>(b)] = true;
    return buttons;
}

TEST(InputCapture, CatchesTheNextKeyOrNewlyPressedPadButtonOnly) {
    InputCapture capture;
    EXPECT_FALSE(capture.key(GLFW_KEY_W)) << "not waiting: the key acts as usual";
    EXPECT_EQ(capture.take(), std::nullopt);

    capture.start("jump");
    // A held when the wait starts (it pressed the button that started it).
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_A}));
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_A}));
    EXPECT_TRUE(capture.waiting());
    capture.pad(buttonsDown({}));
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_Y}));
    EXPECT_FALSE(capture.waiting());
    EXPECT_FALSE(capture.key(GLFW_KEY_E)) << "caught already";
    const auto caught = capture.take();
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->action, "jump");
    EXPECT_EQ(caught->input, padInput(GLFW_GAMEPAD_BUTTON_Y));
    EXPECT_EQ(capture.take(), std::nullopt);

    capture.start("walk_forward");
    EXPECT_TRUE(capture.key(GLFW_KEY_UP));
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_B}));
    EXPECT_EQ(capture.take()->input, keyInput(GLFW_KEY_UP)) << "the first press wins";
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// The gatherer, the pad reader and the controls panel read the table as bound.
TEST(BoundKeyTable, CarriesTheRebindingsAndLosesFreedKeys) {
    const KeyTable& shipped = defaultKeyTable();
    const auto on = [](const KeyTable& table, const InputCode& input) {
        std::vector<Action> actions;
        for (const KeyBinding& row : table)
            if (row.input == input) actions.push_back(row.action);
        return actions;
    };
    EXPECT_EQ(boundKeyTable(shipped, defaultBindings(), defaultBindings()).size(), shipped.size())
        << "the shipped bindings give the shipped table";

    std::vector<Binding> bindings = rebind(defaultBindings(), "walk_forward", up).bindings;
    bindings = rebind(bindings, "pause", padB).bindings;
    bindings = rebind(bindings, "jump", keyInput(GLFW_KEY_N)).bindings;
    const KeyTable bound = boundKeyTable(shipped, defaultBindings(), bindings);
    const auto boundOn = [&](const InputCode& input) { return on(bound, input); };
    EXPECT_EQ(boundOn({DeviceKind::keyboard, GLFW_KEY_UP, 0}),
              std::vector<Action>{Action(Control::walkForward)});
    // Up was the exposure's: it took W in the swap.
    EXPECT_EQ(boundOn({DeviceKind::keyboard, GLFW_KEY_W, 0}),
              std::vector<Action>{Action(GameCommand::exposureUp)});
    EXPECT_EQ(boundOn({DeviceKind::pad, GLFW_GAMEPAD_BUTTON_B, 0}),
              std::vector<Action>{Action(GameCommand::togglePause)});
    EXPECT_TRUE(boundOn({DeviceKind::pad, GLFW_GAMEPAD_BUTTON_START, 0}).empty());
    EXPECT_EQ(boundOn({DeviceKind::keyboard, GLFW_KEY_PAUSE, 0}),
              std::vector<Action>{Action(GameCommand::togglePause)})
        << "pause keeps its other key";
    EXPECT_EQ(boundOn({DeviceKind::keyboard, GLFW_KEY_N, 0}),
              std::vector<Action>{Action(Control::jump)})
        << "a key the player gave to an action no longer does what it did as no action's";
    EXPECT_TRUE(boundOn({DeviceKind::keyboard, GLFW_KEY_SPACE, 0}).empty());
    EXPECT_EQ(boundOn({DeviceKind::pad, GLFW_GAMEPAD_BUTTON_A, 0}),
              std::vector<Action>{Action(Control::jump)})
        << "jump keeps its pad button";
    EXPECT_FALSE(boundOn({DeviceKind::keyboard, GLFW_KEY_ENTER, GLFW_MOD_ALT}).empty())
        << "Alt+Enter stays";
    EXPECT_FALSE(boundOn({DeviceKind::pad, padRightTriggerCode, 0}).empty()) << "triggers stay";

    // An action left without a key has no keyboard row; its pad button stays.
    Binding& jump = *std::find_if(bindings.begin(), bindings.end(),
                                  [](const Binding& b) { return b.action == "jump"; });
    std::erase_if(jump.inputs, [](const BoundInput& i) { return i.kind == BoundInput::Kind::key; });
    const KeyTable keyless = boundKeyTable(shipped, defaultBindings(), bindings);
    EXPECT_EQ(on(keyless, {DeviceKind::keyboard, GLFW_KEY_N, 0}),
              std::vector<Action>{Action(GameCommand::toggleNormals)})
        << "given back, N does what it did";
    EXPECT_TRUE(on(keyless, {DeviceKind::keyboard, GLFW_KEY_SPACE, 0}).empty());
    EXPECT_EQ(on(keyless, {DeviceKind::pad, GLFW_GAMEPAD_BUTTON_A, 0}),
              std::vector<Action>{Action(Control::jump)});
}

} // namespace
} // namespace vantreval
