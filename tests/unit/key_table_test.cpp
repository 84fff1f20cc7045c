// The one key table: what it binds is what the keyboard gatherer, the pad
// reader and the controls panel do and say, and names read back as written.
#include "app/control_names.h"
#include "app/glfw_input.h"
#include "app/keys/input_names.h"
#include "app/keys/key_table.h"
#include "app/pad/pad_reader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vantreval {
namespace {

// The keyboard's record for one tap of `input`, nothing held.
InputRecord tap(InputGatherer& events, const InputCode& input) {
    // Press and release carry the same modifiers, so a chord such as Alt+Enter is seen with Alt at
    // both ends.
    events.key(input.code, GLFW_PRESS, input.mods);
    events.key(input.code, GLFW_RELEASE, input.mods);
    // The poll function answers false for each key, so held controls add nothing and what the
    // record holds comes from the two events above.
    return events.take([](int) { return false; });
}

// The pad's contribution in the frame `input` goes down (after a frame at rest).
PadContribution press(PadReader& reader, const InputCode& input) {
    PadState rest;
    // The reader is shared between calls, so a frame at rest comes first to make the next one a
    // fresh press.
    reader.read(rest, 0.0f, StickTurn{});
    PadState down = rest;
    // The trigger codes must be sorted out first: the last branch uses the code as an index into
    // the buttons, and the triggers are axes.
    if (input.code == padLeftTriggerCode)
        down.setAxis(PadAxis::leftTrigger, 1.0f);
    else if (input.code == padRightTriggerCode)
        down.setAxis(PadAxis::rightTrigger, 1.0f);
    else
        down.buttons[static_cast<std::size_t>(input.code)] = true;
    PadContribution got = reader.read(down, 0.0f, StickTurn{});
    reader.read(rest, 0.0f, StickTurn{});
    return got;
}

// One "control = action" line per entry, pad lines included, so that tests can search for text
// such as "F9 = screenshot".
std::string panelText(const KeyTable& table) {
    std::string text;
    for (const ControlLine& line : controlLines(table, true, {}))
        text += line.control + " = " + line.action + "\n";
    return text;
}

// Takes each binding of the default table, feeds its input to the gatherer or the pad reader by
// device, and looks for the bound effect in the result. One gatherer and one reader serve the
// whole loop, so each step has to leave nothing held or toggled behind.
TEST(KeyTable, EveryBindingActsFromItsInputAndIsNamedInTheControlsPanel) {
    const KeyTable& table = defaultKeyTable();
    InputGatherer events;
    PadReader pad;
    const std::string panel = panelText(table);
    for (const KeyBinding& binding : table) {
        const std::string name = inputName(binding.input);
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        if (movesInPanels(binding)) continue; // the panels' buttons: key_bindings_test
        // Only the label is searched for, because the panel may join inputs on one line, as in "F3
        // or Pause = pause".
        EXPECT_NE(panel.find(binding.label), std::string::npos) << "not in the panel:\n" << panel;
        // Null when the action holds a Control such as walkForward; both device branches below
        // then check for walking, jump or zoom.
        const GameCommand* command = std::get_if<GameCommand>(&binding.action);
        if (binding.input.device == DeviceKind::keyboard) {
            if (command) {
                const std::vector<GameCommand> got = tap(events, binding.input).commands;
                EXPECT_NE(std::find(got.begin(), got.end(), *command), got.end());
            } else if (binding.when == Trigger::press) { // the walk toggle: on by a tap
                InputRecord record = tap(events, binding.input);
                events.walkToggle().apply(record);
                EXPECT_TRUE(record.walking());
                // A second tap turns the toggle off again, so the shared gatherer goes on as it
                // began.
                tap(events, binding.input);
            } else {
                // No event is sent here: the poll function reports just this key as down, which is
                // how held controls are read.
                const InputRecord held =
                    events.take([&](int key) { return key == binding.input.code; });
                EXPECT_TRUE(held.walking() || held.jump);
            }
            continue;
        }
        const PadContribution got = press(pad, binding.input);
        if (command) {
            EXPECT_NE(std::find(got.commands.begin(), got.commands.end(), *command),
                      got.commands.end());
        } else {
            EXPECT_TRUE(got.jump || got.zoom != 0.0);
        }
    }
}

// Rebinds three actions in a copy of the table and builds the gatherer, the pad reader and the
// panel text from it. Each new input must act and the old one must fall silent, which would fail
// if one of them still used the default table.
TEST(KeyTable, ABindingChangedInTheTableChangesTheGathererThePadAndThePanel) {
    KeyTable table = defaultKeyTable();
    for (KeyBinding& binding : table) {
        if (binding.action == Action(GameCommand::screenshot)) binding.input.code = GLFW_KEY_F9;
        if (binding.action == Action(Control::walkForward)) binding.input.code = GLFW_KEY_I;
        // Pause is bound on the keyboard too, so without the device check F3 and Pause would also
        // be given a pad button's number.
        if (binding.action == Action(GameCommand::togglePause) &&
            binding.input.device == DeviceKind::pad)
            binding.input.code = GLFW_GAMEPAD_BUTTON_Y;
    }
    InputGatherer events(table);
    EXPECT_EQ(tap(events, {DeviceKind::keyboard, GLFW_KEY_F9, 0}).commands,
              std::vector<GameCommand>{GameCommand::screenshot});
    // Empty also because take hands out F9's command once and does not keep it for the next
    // record.
    EXPECT_TRUE(tap(events, {DeviceKind::keyboard, GLFW_KEY_F12, 0}).commands.empty());
    EXPECT_EQ(events.take([](int key) { return key == GLFW_KEY_I; }).move, glm::vec2(0.0f, 1.0f));
    EXPECT_FALSE(events.take([](int key) { return key == GLFW_KEY_W; }).walking());

    PadReader pad(table);
    EXPECT_EQ(press(pad, {DeviceKind::pad, GLFW_GAMEPAD_BUTTON_Y, 0}).commands,
              std::vector<GameCommand>{GameCommand::togglePause});
    EXPECT_TRUE(press(pad, {DeviceKind::pad, GLFW_GAMEPAD_BUTTON_START, 0}).commands.empty());

    const std::string panel = panelText(table);
    EXPECT_NE(panel.find("F9 = screenshot"), std::string::npos) << panel;
    EXPECT_NE(panel.find("I A S D = walk"), std::string::npos) << panel;
    EXPECT_NE(panel.find("Pad: Y = pause"), std::string::npos) << panel;
}

// What a new player needs comes first and alone at the start, ending with
// Quit; the renderer's switches come last under their heading.
TEST(KeyTable, ThePanelJoinsInputsOfOneActionPlayFirstTheRendererLast) {
    const std::vector<ControlLine> lines = controlLines(defaultKeyTable(), false, {});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().control, "W A S D");
    std::vector<std::string> atStart;
    for (const ControlLine& line : lines)
        if (line.atStart) atStart.push_back(line.control);
    EXPECT_EQ(atStart, (std::vector<std::string>{"W A S D", "Space", "Mouse / wheel",
                                                 "F3 or Pause", "F4", "F10", "Escape"}));
    const auto heading = std::find_if(lines.begin(), lines.end(),
                                      [](const ControlLine& l) { return l.heading; });
    ASSERT_NE(heading, lines.end());
    std::vector<std::string> underIt;
    // Runs to the very end, so the exact list below also proves that nothing follows the
    // renderer's keys.
    for (auto line = heading + 1; line != lines.end(); ++line)
        underIt.push_back(line->control);
    EXPECT_EQ(underIt, (std::vector<std::string>{"F1", "F2", "N", "T", "G", "R", "B", "P", "Up",
                                                 "Down", "J", "K"}));
    const std::string panel = panelText(defaultKeyTable());
    EXPECT_NE(panel.find("F3 or Pause = pause"), std::string::npos) << panel;
    EXPECT_NE(panel.find("F11 or Alt+Enter or Alt+Keypad Enter = full screen"), std::string::npos)
        << panel;
    EXPECT_NE(panel.find("Pad: RB or RT = camera nearer"), std::string::npos) << panel;
    // Without a pad, no pad lines.
    for (const ControlLine& line : lines)
        EXPECT_EQ(line.control.rfind("Pad", 0), std::string::npos) << line.control;
}

TEST(InputNames, NamesReadBackAsTheInputsTheyName) {
    const struct {
        const char* name;
        InputCode input;
    } cases[] = {
        {"W", {DeviceKind::keyboard, GLFW_KEY_W, 0}},
        {"Space", {DeviceKind::keyboard, GLFW_KEY_SPACE, 0}},
        {"F3", {DeviceKind::keyboard, GLFW_KEY_F3, 0}},
        {"F12", {DeviceKind::keyboard, GLFW_KEY_F12, 0}},
        {"7", {DeviceKind::keyboard, GLFW_KEY_7, 0}},
        {"Keypad 4", {DeviceKind::keyboard, GLFW_KEY_KP_4, 0}},
        {"Page Down", {DeviceKind::keyboard, GLFW_KEY_PAGE_DOWN, 0}},
        {"Alt+Enter", {DeviceKind::keyboard, GLFW_KEY_ENTER, GLFW_MOD_ALT}},
        {"Pad A", {DeviceKind::pad, GLFW_GAMEPAD_BUTTON_A, 0}},
        {"Pad Start", {DeviceKind::pad, GLFW_GAMEPAD_BUTTON_START, 0}},
        {"Pad RT", {DeviceKind::pad, padRightTriggerCode, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inputName(c.input), c.name);
        // An unreadable name gives an empty optional, which never equals an input, so it fails
        // here without being dereferenced.
        EXPECT_EQ(inputFromName(c.name), c.input);
    }
    EXPECT_EQ(inputFromName("space"), (InputCode{DeviceKind::keyboard, GLFW_KEY_SPACE, 0}));
    // F26 is one past GLFW's last function key, and "Alt+" has a modifier but no key.
    for (const char* unknown : {"", "F26", "Pad Z", "Hyper", "Alt+"})
        EXPECT_FALSE(inputFromName(unknown)) << unknown;
    // Every key GLFW knows has a name, and each name is one key's.
    std::set<std::string> names;
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const std::string name = inputName({DeviceKind::keyboard, key, 0});
        if (name.empty()) continue;
        // insert reports false for a name already in the set, so two keys sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(inputFromName(name)->code, key) << name;
    }
}

} // namespace
} // namespace vantreval
