/*
 * Tests how keys and pad buttons are bound to actions, from a single press to what the game then
 * does and shows. The first tests run a small hand-made list of bindings through rebind, the
 * [keys] settings text and the save and reload path, comparing both the resulting list and the
 * message for the player. A capture test covers catching the next press. The last group uses the
 * game's real default bindings and key table, rebuilds the table with boundKeyTable, and checks
 * what each input does, what the panels print and which buttons move through them. Tests keep no
 * state between them, and table cases start from fresh defaults.
 */
#include "app/control_names.h"
#include "app/game_bindings.h"
#include "app/keys/bound_key_table.h"
#include "app/keys/input_capture.h"
#include "app/keys/input_names.h"
#include "app/keys/key_bindings.h"
#include "app/pad_navigation.h"
#include "framework/ini_edit.h"
#include "framework/settings_file.h"
#include "framework/settings_save.h"
#include "support/temp_tree.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

using testing::readFile;
using testing::TempTree;

// Shared by both halves of the tests: the hand-made list below and the cases on the game's own
// table compare against these same values. An input carries its kind as well as its code, so a key
// and a pad button are never mixed up by number.
const BoundInput w = keyInput(GLFW_KEY_W), up = keyInput(GLFW_KEY_UP),
                 space = keyInput(GLFW_KEY_SPACE), f3 = keyInput(GLFW_KEY_F3),
                 escape = keyInput(GLFW_KEY_ESCAPE), e = keyInput(GLFW_KEY_E),
                 padA = padInput(GLFW_GAMEPAD_BUTTON_A), padB = padInput(GLFW_GAMEPAD_BUTTON_B),
                 padStart = padInput(GLFW_GAMEPAD_BUTTON_START),
                 padRb = padInput(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);

// The positional flags after the inputs matter: the first fixes the action (quit), the second
// limits it to keys (walk_forward, interact), the third limits it to pad buttons (zoom). Order
// matters too, since later tests edit entries by index: 0 is walk_forward, 1 is jump, 2 is pause.
// Interact starts with no input so that taking one with nothing to give back can be tested.
std::vector<Binding> defaults() {
    return {{"walk_forward", "Walk forward", {w}, false, true},
            {"jump", "Jump", {space, padA}, false},
            {"pause", "Pause", {f3, padStart}, false},
            {"interact", "Interact", {}, false, true},
            {"zoom", "Zoom", {padRb}, false, false, true},
            {"quit", "Quit", {escape}, true}};
}

// Each action's inputs by name, one action a line.
std::string describe(const std::vector<Binding>& bindings) {
    // Comparing one text instead of whole structures makes a failure show every action at once, so
    // an unexpected change to a bystander action is as visible as one to the action under test. An
    // empty input list comes out as "no key".
    std::string text;
    for (const Binding& b : bindings)
        text += b.action + ": " + inputsText(b) + "\n";
    return text;
}

// A press replaces only the input of its own kind, and if another action held it, that action gets
// the replaced input in the same place. For pause pressed with Pad A: jump gives up Pad A and
// receives Pad Start, giving "Space, Pad Start", while F3 stays on pause and Space on jump.
TEST(KeyBindings, RebindingTable) {
    // Expected result of each refusal. The notice then tells the refusals apart: a cancelled,
    // fixed or wrong-kind press gives a sentence, while pressing the key already there or naming
    // an unknown action gives an empty one.
    const std::string shipped = describe(defaults());
    const struct {
        const char* name;
        std::string action;
        BoundInput pressed;
        std::string after;
        std::string notice;
    } cases[] = {
        {"a free key", "walk_forward", up,
         "walk_forward: Up\njump: Space, Pad A\npause: F3, Pad Start\ninteract: no key\nzoom: Pad "
         "RB\n"
         "quit: Escape\n",
         "Walk forward is now on Up."},
        {"a key in use swaps", "walk_forward", space,
         "walk_forward: Space\njump: W, Pad A\npause: F3, Pad Start\ninteract: no key\nzoom: Pad "
         "RB\n"
         "quit: Escape\n",
         "Space moved from Jump to Walk forward; Jump is now on W, Pad A."},
        {"a pad button replaces the pad button only", "jump", padB,
         "walk_forward: W\njump: Space, Pad B\npause: F3, Pad Start\ninteract: no key\nzoom: Pad "
         "RB\n"
         "quit: Escape\n",
         "Jump is now on Pad B."},
        {"a pad button in use swaps with the pad button", "pause", padA,
         "walk_forward: W\njump: Space, Pad Start\npause: F3, Pad A\ninteract: no key\nzoom: Pad "
         "RB\n"
         "quit: Escape\n",
         "Pad A moved from Jump to Pause; Jump is now on Space, Pad Start."},
        {"an action without a key takes one and leaves the other without", "interact", w,
         "walk_forward: no key\njump: Space, Pad A\npause: F3, Pad Start\ninteract: W\nzoom: Pad "
         "RB\n"
         "quit: Escape\n",
         "W moved from Walk forward to Interact; Walk forward has no key now."},
        {"a pad-only action swaps pad buttons", "zoom", padA,
         "walk_forward: W\njump: Space, Pad RB\npause: F3, Pad Start\ninteract: no key\nzoom: Pad "
         "A\nquit: Escape\n",
         "Pad A moved from Jump to Zoom; Jump is now on Space, Pad RB."},
        {"a pad-only action takes no key", "zoom", e, shipped,
         "Zoom takes a pad button, not a key."},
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
        // Each case rebinds a new copy of the defaults, so the cases can be reordered or added to
        // without affecting one another.
        const Rebinding result = rebind(defaults(), c.action, c.pressed);
        EXPECT_EQ(describe(result.bindings), c.after);
        EXPECT_EQ(result.notice, c.notice);
    }
}

// A hand-written section never leaves one input on two actions, and says
// what it moved; what the game writes itself reads back without a word.
TEST(KeyBindings, TheSectionPutsNoInputOnTwoActions) {
    // An action with its own line gives up its default inputs before conflicts are judged, so
    // "interact = F3" with "pause = Space" says nothing about F3, only that Space left jump.
    // Between two lines that claim one key, the action name decides, not the line order: interact
    // beats walk_forward although it is written second, and walk_forward ends with no key instead
    // of going back to W.
    const struct {
        const char* name;
        const char* section;
        std::string after;
        std::string messages;
    } cases[] = {
        {"a key held by default moves", "jump = W",
         "walk_forward: no key\njump: W\npause: F3, Pad Start\ninteract: no key\nzoom: Pad RB\n"
         "quit: Escape\n",
         "Key bindings: jump takes W from walk_forward, which has no key now\n"},
        {"the default holder keeps its other inputs", "interact = F3\npause = Space",
         "walk_forward: W\njump: Pad A\npause: Space\ninteract: F3\nzoom: Pad RB\nquit: Escape\n",
         "Key bindings: pause takes Space from jump, which is now on Pad A\n"},
        {"two lines on one key: the first by name keeps it", "walk_forward = E\ninteract = E",
         "walk_forward: no key\njump: Space, Pad A\npause: F3, Pad Start\ninteract: E\nzoom: Pad "
         "RB\nquit: Escape\n",
         "Key bindings: E is interact's already; walk_forward has no key now\n"},
        {"quit's key is refused", "jump = Escape, Pad A", describe(defaults()),
         "Key bindings: jump = Escape, Pad A names a key of quit, which cannot be rebound; using "
         "Space, Pad A\n"},
        {"a pad-only action takes no key", "zoom = Space", describe(defaults()),
         "Key bindings: zoom = Space names a key, but it takes pad buttons only; using Pad RB\n"},
        {"a swap as the game writes it", "walk_forward = Space\njump = W, Pad A",
         "walk_forward: Space\njump: W, Pad A\npause: F3, Pad Start\ninteract: no key\nzoom: Pad "
         "RB\nquit: Escape\n",
         ""},
        {"an input named twice on one line counts once", "jump = Space, space, Pad A",
         describe(defaults()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        // Going through the settings parser, rather than handing over ready-made pairs, means the
        // spacing and commas of a hand-written line are part of what is tested.
        const SettingsFile file =
            SettingsFile::fromText(std::string("[keys]\n") + c.section + "\n");
        // Every case starts from the full defaults, so the expected text also shows that actions
        // the section does not name keep their inputs unless another line takes them.
        EXPECT_EQ(describe(readBindings(defaults(), file.sectionKeys(keysSection), messages)),
                  c.after);
        EXPECT_EQ(messages.str(), c.messages);
    }
}

// Names are what the settings file stores, so a name that read back as a different input would
// silently move a binding at the next start.
TEST(KeyBindings, NamesReadBackAsTheirInputs) {
    // The range of key codes has gaps, and codes without a key have no name to read back.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const std::string name = boundInputName(keyInput(key));
        // Only keys may lack a name; the pad loop below has no such skip, so every button up to
        // GLFW_GAMEPAD_BUTTON_LAST must have a name that reads back.
        if (name.empty()) continue;
        EXPECT_EQ(boundInputFromName(name), keyInput(key)) << name;
    }
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
        EXPECT_EQ(boundInputFromName(boundInputName(padInput(button))), padInput(button));
    // Fixed examples alongside the loops: a round trip alone would still pass if the names
    // themselves changed, and files already saved would stop reading.
    EXPECT_EQ(boundInputName(f3), "F3");
    // Names typed by hand are matched without regard to case or to blanks around them.
    EXPECT_EQ(boundInputFromName(" pad a "), padA);
    EXPECT_EQ(boundInputFromName("space"), space);
    // An unknown name and an empty one give no input at all, which lets the reader of the section
    // reject the line and keep the default.
    EXPECT_EQ(boundInputFromName("Hyper"), std::nullopt);
    EXPECT_EQ(boundInputFromName(""), std::nullopt);
}

// Saved by name into [keys], then read back over the defaults.
TEST(KeyBindings, SavedBindingsReadBackAndBadNamesKeepTheDefault) {
    // The second rebinding must start from the result of the first; starting from the defaults
    // again would lose the swap between walk_forward and jump.
    std::vector<Binding> bindings = rebind(defaults(), "walk_forward", space).bindings;
    bindings = rebind(bindings, "interact", e).bindings;
    // Only actions that differ from the defaults are written. Jump gets a line although it was
    // never rebound itself, because walking took Space and left it W. Without that line, a reload
    // would find Space claimed by walk_forward and would have to leave jump without a key.
    const std::string file =
        applyIniChanges("; mine\n", bindingChanges(defaults(), bindings)).text.value();
    // The player's own comment stays at the top, and the section is added after it with a blank
    // line between.
    EXPECT_EQ(file, "; mine\n\n[keys]\nwalk_forward = Space\njump = W, Pad A\ninteract = E\n");

    // This stream is used again for the damaged file below. It must still be empty at that point,
    // or the exact comparison at the end would include earlier messages.
    std::ostringstream messages;
    const SettingsFile saved = SettingsFile::fromText(file);
    EXPECT_EQ(readBindings(defaults(), saved.sectionKeys(keysSection), messages), bindings);
    EXPECT_EQ(messages.str(), "");

    // Back at the defaults, the lines go, and the section with them.
    EXPECT_EQ(applyIniChanges(file, bindingChanges(defaults(), defaults())).text, "; mine\n");

    // One line for each way to go wrong, plus one that is right. A single bad name rejects its
    // whole line: "Space, Pad Q" does not keep only Space but falls back to the complete default
    // "Space, Pad A".
    const SettingsFile bad = SettingsFile::fromText(
        "[keys]\nwalk_forward = Hyper\njump = Space, Pad Q\nquit = Q\nfly = F\npause = none\n"
        "interact = Pad X\n");
    const std::vector<Binding> read =
        readBindings(defaults(), bad.sectionKeys(keysSection), messages);
    // Only pause differs from the defaults here; the rejected lines change nothing.
    std::vector<Binding> expected = defaults();
    expected[2].inputs.clear(); // "none" is a choice
    EXPECT_EQ(read, expected);
    // Messages come in order of action name, not in file order: walk_forward is the first line of
    // the section and the last one reported. The accepted "pause = none" has no message.
    EXPECT_EQ(
        messages.str(),
        "Key bindings: fly is not an action that can be rebound; ignored\n"
        "Key bindings: interact = Pad X names a pad button, but it takes keys only; using "
        "no key\n"
        "Key bindings: jump = Space, Pad Q is not a list of keys and pad buttons; using "
        "Space, Pad A\n"
        "Key bindings: quit is not an action that can be rebound; ignored\n"
        "Key bindings: walk_forward = Hyper is not a list of keys and pad buttons; using W\n");
}

// Whatever key the Controls page takes, through the real save into the
// player's file and the reading of a fresh start: the same bindings. The keys
// that are the settings file's own syntax are the ones that used to be lost.
TEST(KeyBindings, EveryCapturedKeySurvivesASaveAndAFreshStart) {
    // Collects the keys that rebind accepted and that were written to disk. The read-back checks
    // do not stop the loop, so this list shows which keys were tried in full, and those checks
    // show whether they came back right.
    std::vector<int> kept;
    // Starts at GLFW_KEY_UNKNOWN, which is -1, because GLFW reports that code for keys it cannot
    // identify, and such a press can reach the capture too.
    for (int key = GLFW_KEY_UNKNOWN; key <= GLFW_KEY_LAST; ++key) {
        // A new capture for each key, so that nothing caught in one round can be taken in the
        // next.
        InputCapture capture;
        capture.start("jump");
        capture.key(key);
        const std::optional<InputCapture::Caught> caught = capture.take();
        // Capture does not judge the key: even Escape or an unknown code is caught here, and
        // rebind decides afterwards whether to accept it. Stopping here also keeps the
        // dereferences below valid.
        ASSERT_TRUE(caught);
        const Rebinding rebound = rebind(defaults(), caught->action, caught->input);
        // Unchanged bindings mean there is nothing to save. A refusal has to tell the player why,
        // except for Space, which jump already holds and which rightly gives no notice.
        if (rebound.bindings == defaults()) {
            // Refused: a fixed key, the one already there, or one without a name.
            EXPECT_TRUE(!rebound.notice.empty() || caught->input == space) << key;
            continue;
        }
        SCOPED_TRACE(rebound.notice);
        // A separate folder for each key, so the file holds only this key's changes and not lines
        // left by the one before.
        const TempTree config;
        std::ostringstream problems;
        // Stops the test when the save fails, since reading back a file that was never written
        // would only add misleading failures.
        ASSERT_TRUE(saveSettingChanges(config.path() / "window.ini",
                                       bindingChanges(defaults(), rebound.bindings), problems))
            << problems.str();
        // Begins with no settings and then adds the player's file, so whatever is read can only
        // have come from disk.
        SettingsFile fresh = SettingsFile::fromText("");
        std::ostringstream messages;
        fresh.addUserFile(config.path() / "window.ini", messages);
        // Compares the complete list, so the other side of a swap must survive too. With W pressed
        // for jump, both jump on W and walk_forward on Space have to come back. On failure the
        // saved file is printed.
        EXPECT_EQ(readBindings(defaults(), fresh.sectionKeys(keysSection), messages),
                  rebound.bindings)
            << readFile(config.path() / "window.ini");
        EXPECT_EQ(messages.str(), "");
        kept.push_back(key);
    }
    // Without this check the loop would also pass if all these keys were refused. Commas separate
    // inputs, semicolons start comments, the equals sign splits a line and brackets mark a
    // section, so these are the keys most easily lost in the file.
    for (const int key : {GLFW_KEY_COMMA, GLFW_KEY_SEMICOLON, GLFW_KEY_EQUAL, GLFW_KEY_LEFT_BRACKET,
                          GLFW_KEY_RIGHT_BRACKET, GLFW_KEY_APOSTROPHE, GLFW_KEY_WORLD_1})
        EXPECT_NE(std::find(kept.begin(), kept.end(), key), kept.end()) << key;
    // An unidentified key has to be refused, since different physical keys can share that one
    // code.
    EXPECT_EQ(std::find(kept.begin(), kept.end(), GLFW_KEY_UNKNOWN), kept.end());
}

// Here the bare characters stand where the syntax uses them too: "[" as a value must not open a
// section, and in "jump = =, Pad A" only the first equals sign separates name from value, leaving
// the second as a key beside Pad A.
TEST(KeyBindings, OldFilesNamingPunctuationByItsCharacterStillRead) {
    std::ostringstream messages;
    const SettingsFile old = SettingsFile::fromText("[keys]\nwalk_forward = [\njump = =, Pad A\n");
    std::vector<Binding> expected = defaults();
    expected[0].inputs = {keyInput(GLFW_KEY_LEFT_BRACKET)};
    expected[1].inputs = {keyInput(GLFW_KEY_EQUAL), padA};
    EXPECT_EQ(readBindings(defaults(), old.sectionKeys(keysSection), messages), expected);
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

using PadButtons = std::array<bool, capturedPadButtons>;

// Builds one snapshot of the pad, as passed to capture.pad; an empty list means everything is
// released. The numbers index the array directly, so they must lie from 0 to capturedPadButtons -
// 1.
PadButtons buttonsDown(std::initializer_list<int> down) {
    PadButtons buttons{};
    for (int b : down)
        buttons[static_cast<size_t>(b)] = true;
    return buttons;
}

TEST(InputCapture, CatchesTheNextKeyOrNewlyPressedPadButtonOnly) {
    InputCapture capture;
    // The return value of key says whether the capture used the press up. False leaves it to its
    // normal action, so outside a wait the game's keys keep working.
    EXPECT_FALSE(capture.key(GLFW_KEY_W)) << "not waiting: the key acts as usual";
    EXPECT_EQ(capture.take(), std::nullopt);

    capture.start("jump");
    // A held when the wait starts (it pressed the button that started it).
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_A}));
    // Still the same hold, not a new press. Only a button that was up in an earlier snapshot and
    // is down in a later one counts, otherwise opening the wait with A would at once bind A.
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_A}));
    EXPECT_TRUE(capture.waiting());
    // Everything is released first, so that Y in the next snapshot is clearly a change from up to
    // down.
    capture.pad(buttonsDown({}));
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_Y}));
    // The wait ends with the catch itself, before take is called, so a further key in between is
    // not swallowed.
    EXPECT_FALSE(capture.waiting());
    EXPECT_FALSE(capture.key(GLFW_KEY_E)) << "caught already";
    const auto caught = capture.take();
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->action, "jump");
    EXPECT_EQ(caught->input, padInput(GLFW_GAMEPAD_BUTTON_Y));
    // Taking the result hands it over once; a second call finds nothing, so one press cannot
    // rebind twice.
    EXPECT_EQ(capture.take(), std::nullopt);

    // The same capture can be started again after its result was taken. The pad press that follows
    // the key must not replace what was already caught.
    capture.start("walk_forward");
    EXPECT_TRUE(capture.key(GLFW_KEY_UP));
    capture.pad(buttonsDown({GLFW_GAMEPAD_BUTTON_B}));
    EXPECT_EQ(capture.take()->input, keyInput(GLFW_KEY_UP)) << "the first press wins";
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// Every command of the table but quit, and every key and pad button that can
// change, belongs to exactly one binding: a key no binding holds could be
// taken from its command without a word.
TEST(BoundKeyTable, EveryCommandButQuitCanBeRebound) {
    const std::vector<Binding> bindings = defaultBindings();
    // Filled from the table's rows, so an action with several inputs may appear more than once; it
    // is only searched, never counted.
    std::vector<Action> canChange;
    for (const KeyBinding& row : defaultKeyTable()) {
        if (!rebindable(row)) continue;
        const BoundInput input = boundInput(row.input);
        // Zero owners would mean an input that rebind cannot see is in use, two would mean a
        // conflict already in the defaults. Both fail the check for exactly one.
        const auto owners = std::count_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return std::find(b.inputs.begin(), b.inputs.end(), input) != b.inputs.end();
        });
        EXPECT_EQ(owners, 1) << boundInputName(input) << " (" << row.label << ")";
        const auto owner = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return std::find(b.inputs.begin(), b.inputs.end(), input) != b.inputs.end();
        });
        // A missing owner was reported above without stopping the test, so the iterator has to be
        // checked before use. Fixed bindings are left out, which is what keeps quit off the list.
        if (owner != bindings.end() && !owner->fixed) canChange.push_back(row.action);
    }
    // Checked in both directions: each other command must be rebindable, and quit must not be.
    for (const GameCommand command : boundCommands(defaultKeyTable())) {
        const bool canRebind =
            std::find(canChange.begin(), canChange.end(), Action(command)) != canChange.end();
        EXPECT_EQ(canRebind, command != GameCommand::quit)
            << actionLabel(defaultKeyTable(), command);
    }
    // The loop above goes through commands only, so the movement, jump and zoom controls are
    // listed by hand.
    for (const Control control :
         {Control::walkForward, Control::walkBack, Control::walkLeft, Control::walkRight,
          Control::jump, Control::zoomIn, Control::zoomOut})
        EXPECT_NE(std::find(canChange.begin(), canChange.end(), Action(control)),
                  canChange.end())
            << actionLabel(defaultKeyTable(), control);
}

// A rebinding through the game's own bindings and key table: what each input
// does afterwards, and never two things on one input.
TEST(BoundKeyTable, ARebindingSwapsAndLeavesNoInputOnTwoActions) {
    const KeyTable& shipped = defaultKeyTable();
    // Zero modifiers means the plain key. This makes Alt+Enter a different input from Enter, so
    // full screen can move to Enter while Alt+Enter goes on working beside it.
    const auto key = [](int code) { return InputCode{DeviceKind::keyboard, code, 0}; };
    const auto button = [](int code) { return InputCode{DeviceKind::pad, code, 0}; };
    using Does = std::vector<std::pair<InputCode, std::vector<Action>>>;
    // The expected result for an input given up without a swap: after full screen moves from F11
    // to the free key Enter, F11 does nothing.
    const auto nothing = std::vector<Action>{};
    const struct {
        const char* name;
        std::string action;
        BoundInput pressed;
        std::string notice;
        Does does;
    } cases[] = {
        {"a command's key swaps",
         "jump",
         keyInput(GLFW_KEY_N),
         "N moved from Normals to Jump; Normals is now on Space.",
         {{key(GLFW_KEY_N), {Control::jump}},
          {key(GLFW_KEY_SPACE), {GameCommand::toggleNormals}},
          {button(GLFW_GAMEPAD_BUTTON_A), {Control::jump}}}},
        {"between two toggles",
         "toggle_hud",
         keyInput(GLFW_KEY_M),
         "M moved from Mute or unmute to Show or hide the HUD; Mute or unmute is now on H.",
         {{key(GLFW_KEY_M), {GameCommand::toggleHud}},
          {key(GLFW_KEY_H), {GameCommand::toggleMute}}}},
        {"a tap's two edges go with the key",
         "health_up",
         keyInput(GLFW_KEY_F1),
         "F1 moved from Wireframe to Health up; Wireframe is now on K.",
         {{key(GLFW_KEY_F1), {GameCommand::healthUp}},
          {key(GLFW_KEY_K), {GameCommand::toggleWireframe}}}},
        {"walking onto the exposure's key",
         "walk_forward",
         keyInput(GLFW_KEY_UP),
         "Up moved from Exposure up to Walk forward; Exposure up is now on W.",
         {{key(GLFW_KEY_UP), {Control::walkForward}},
          {key(GLFW_KEY_W), {GameCommand::exposureUp}}}},
        {"a free key; Alt+Enter stays",
         "fullscreen",
         keyInput(GLFW_KEY_ENTER),
         "Full screen is now on Enter.",
         {{key(GLFW_KEY_ENTER), {GameCommand::toggleFullscreen}},
          {key(GLFW_KEY_F11), nothing},
          {{DeviceKind::keyboard, GLFW_KEY_ENTER, GLFW_MOD_ALT}, {GameCommand::toggleFullscreen}}}},
        {"a free pad button",
         "pause",
         padB,
         "Pause is now on Pad B.",
         {{button(GLFW_GAMEPAD_BUTTON_B), {GameCommand::togglePause}},
          {button(GLFW_GAMEPAD_BUTTON_START), nothing},
          {key(GLFW_KEY_PAUSE), {GameCommand::togglePause}}}},
        {"the zoom's shoulder swaps; its trigger stays",
         "jump",
         padRb,
         "Pad RB moved from Camera nearer to Jump; Camera nearer is now on Pad A.",
         {{button(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER), {Control::jump}},
          {button(GLFW_GAMEPAD_BUTTON_A), {Control::zoomIn}},
          {button(padRightTriggerCode), {Control::zoomIn}}}},
        {"the zoom takes no key",
         "zoom_in",
         space,
         "Camera nearer takes a pad button, not a key.",
         {{key(GLFW_KEY_SPACE), {Control::jump}}}},
        {"a toggle takes no pad button",
         "health_down",
         padA,
         "Health down takes a key, not a pad button.",
         {{button(GLFW_GAMEPAD_BUTTON_A), {Control::jump}}}},
        {"Escape cancels",
         "normals",
         escape,
         "Rebinding cancelled; Normals stays on N.",
         {{key(GLFW_KEY_N), {GameCommand::toggleNormals}},
          {key(GLFW_KEY_ESCAPE), {GameCommand::quit}}}},
        {"quit cannot be rebound",
         "quit",
         keyInput(GLFW_KEY_Q),
         "Quit cannot be rebound.",
         {{key(GLFW_KEY_ESCAPE), {GameCommand::quit}}, {key(GLFW_KEY_Q), nothing}}},
    };
    // What an input does in play (the panels' pad buttons share theirs).
    const auto on = [](const KeyTable& table, const InputCode& input) {
        std::vector<Action> actions;
        for (const KeyBinding& row : table)
            if (row.input == input && !movesInPanels(row)) actions.push_back(row.action);
        return actions;
    };
    // Turns input, context and label of each row into text, so the comparison covers the order of
    // the rows as well as their content and prints readably.
    const auto rows = [](const KeyTable& table) {
        std::string text;
        for (const KeyBinding& row : table)
            text +=
                inputName(row.input) + " " + std::to_string(int(row.when)) + " " + row.label + "\n";
        return text;
    };
    EXPECT_EQ(rows(boundKeyTable(shipped, defaultBindings(), defaultBindings())), rows(shipped))
        << "the shipped bindings give the shipped table";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rebinding result = rebind(defaultBindings(), c.action, c.pressed);
        EXPECT_EQ(result.notice, c.notice);
        // Takes the rebinding through to the table the game acts on; a right list of bindings with
        // a wrong table would still leave the key doing the old thing.
        const KeyTable bound = boundKeyTable(shipped, defaultBindings(), result.bindings);
        for (const auto& [input, actions] : c.does)
            EXPECT_EQ(on(bound, input), actions) << inputName(input);
        // The cases name just the inputs they are about, so this walks the whole table for
        // conflicts elsewhere. A row always finds itself, so a count of one means no other row in
        // play shares its input.
        for (const KeyBinding& row : bound) {
            if (movesInPanels(row)) continue;
            EXPECT_EQ(on(bound, row.input).size(), 1u)
                << inputName(row.input) << " does two things";
        }
        // A swap or a move changes the inputs of rows but not their number, so a smaller table
        // would mean a command was dropped on the way.
        EXPECT_EQ(bound.size(), shipped.size()) << "no command lost its key";
    }
}

// An action left without a key has no row in the bound table, and the
// controls panel says "no key" where its line was.
TEST(BoundKeyTable, AnActionWithoutAKeyIsShownAsSuch) {
    std::vector<Binding> bindings = defaultBindings();
    // Removes keys only. Jump keeps Pad A and so is left half bound, while normals ends up with no
    // input at all.
    for (Binding& binding : bindings)
        if (binding.action == "normals" || binding.action == "jump")
            std::erase_if(binding.inputs,
                          [](const BoundInput& i) { return i.kind == BoundInput::Kind::key; });
    const KeyTable bound = boundKeyTable(defaultKeyTable(), defaultBindings(), bindings);
    for (const KeyBinding& row : bound)
        EXPECT_NE(row.action, Action(GameCommand::toggleNormals));
    // Returns the first line with that action, and "(missing)" when there is none, so a line that
    // vanished is not mistaken for one that says "no key".
    const auto lineOf = [](const std::vector<ControlLine>& lines, const std::string& action) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const ControlLine& l) { return l.action == action; });
        return line == lines.end() ? std::string("(missing)") : line->control;
    };
    const std::vector<ControlLine> lines = controlLines(bound, true, {});
    const std::vector<ControlLine> shippedLines = controlLines(defaultKeyTable(), true, {});
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), shippedLines.size());
    EXPECT_EQ(lineOf(lines, "show normals"), "no key");
    EXPECT_EQ(lineOf(lines, "jump"), "no key");
    EXPECT_EQ(lineOf(lines, "show texture coordinates"), "T");
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].action, shippedLines[i].action) << "in the shipped order";
    // Jump has two lines, one for the key and one for the pad, and lineOf finds the first only.
    // The pad line therefore needs a search on control and action together.
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [](const ControlLine& l) { return l.control == "Pad: A" && l.action == "jump"; }),
              lines.end())
        << "jump keeps its pad button";
}

// The pause panel's buttons name the first key bound to each.
TEST(BoundKeyTable, ThePausePanelNamesTheBoundKeys) {
    const PauseKeys shipped = pauseKeys(defaultKeyTable(), {});
    EXPECT_EQ(shipped.resume, "F3");
    EXPECT_EQ(shipped.options, "F10");
    EXPECT_EQ(shipped.controls, "F4");
    EXPECT_EQ(shipped.quit, "Escape");

    std::vector<Binding> bindings =
        rebind(defaultBindings(), "pause", keyInput(GLFW_KEY_F9)).bindings;
    bindings = rebind(bindings, "options", keyInput(GLFW_KEY_O)).bindings;
    // Set directly, since rebind with a pad button would replace a pad button and leave the key F4
    // in place. The aim is an action with a button but no key.
    for (Binding& binding : bindings)
        if (binding.action == "show_controls")
            binding.inputs = {padInput(GLFW_GAMEPAD_BUTTON_BACK)};
    // The layout function names a single key and returns an empty string for others. F9 therefore
    // falls back to its built-in name, and the lower-case "o" is shown as a capital.
    const PauseKeys bound =
        pauseKeys(boundKeyTable(defaultKeyTable(), defaultBindings(), bindings),
                  [](int key) { return key == GLFW_KEY_O ? std::string("o") : std::string(); });
    EXPECT_EQ(bound.resume, "F9");
    EXPECT_EQ(bound.options, "O") << "named as the layout names it";
    EXPECT_EQ(bound.controls, "") << "no key: the button says only its word";
    EXPECT_EQ(bound.quit, "Escape");
}

// The mute key's notice names the key bound to mute now, as the controls
// panel names it.
TEST(BoundKeyTable, TheMuteNoticeNamesTheBoundKey) {
    // Stands in for a keyboard layout on which the key GLFW calls semicolon prints an m.
    const auto layout = [](int key) {
        return key == GLFW_KEY_SEMICOLON ? std::string("m") : std::string();
    };
    // In the "swapped away" case mute is never rebound itself: the HUD takes M and mute receives
    // H, so the notice has to follow the table and not the last action rebound.
    const struct {
        const char* name;
        std::vector<Binding> bindings;
        std::string muted, on;
    } cases[] = {
        {"as shipped", defaultBindings(), "Sound muted (M)", "Sound on (M)"},
        {"rebound", rebind(defaultBindings(), "mute", keyInput(GLFW_KEY_F8)).bindings,
         "Sound muted (F8)", "Sound on (F8)"},
        {"swapped away", rebind(defaultBindings(), "toggle_hud", keyInput(GLFW_KEY_M)).bindings,
         "Sound muted (H)", "Sound on (H)"},
        {"named by the layout (an AZERTY M is a US ;)",
         rebind(defaultBindings(), "mute", keyInput(GLFW_KEY_SEMICOLON)).bindings,
         "Sound muted (M)", "Sound on (M)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyTable bound = boundKeyTable(defaultKeyTable(), defaultBindings(), c.bindings);
        EXPECT_EQ(muteNotice(true, bound, layout), c.muted);
        EXPECT_EQ(muteNotice(false, bound, layout), c.on);
    }
    // With no key left, the notice drops the brackets too instead of showing an empty pair.
    std::vector<Binding> none = defaultBindings();
    for (Binding& binding : none)
        if (binding.action == "mute") binding.inputs.clear();
    const KeyTable unbound = boundKeyTable(defaultKeyTable(), defaultBindings(), none);
    EXPECT_EQ(muteNotice(true, unbound, {}), "Sound muted") << "no key to name";
}

// The panels' pad buttons are the table's and stay when the game's pad
// buttons are rebound onto them.
TEST(BoundKeyTable, ThePanelsReadTheirPadButtonsFromTheTable) {
    // Without a pad there is nothing to read, whatever the table holds.
    EXPECT_FALSE(padNavigation(std::nullopt, defaultKeyTable()).present);
    // Pause goes to B and jump to X, which the panels use for cancel and menu. Both buttons then
    // serve play and panels, the overlap that could displace the panels' rows.
    std::vector<Binding> bindings = rebind(defaultBindings(), "pause", padB).bindings;
    bindings = rebind(bindings, "jump", padInput(GLFW_GAMEPAD_BUTTON_X)).bindings;
    const KeyTable bound = boundKeyTable(defaultKeyTable(), defaultBindings(), bindings);
    const struct {
        PadButton button;
        bool PadNavigation::*field;
    } cases[] = {
        {PadButton::a, &PadNavigation::activate},  {PadButton::b, &PadNavigation::cancel},
        {PadButton::x, &PadNavigation::menu},      {PadButton::y, &PadNavigation::input},
        {PadButton::dpadUp, &PadNavigation::up},   {PadButton::dpadDown, &PadNavigation::down},
        {PadButton::dpadLeft, &PadNavigation::left}, {PadButton::dpadRight, &PadNavigation::right},
    };
    // Lists the same fields as the cases, so each button can be checked against all of them and
    // not just the one it should set.
    const bool PadNavigation::*all[] = {&PadNavigation::activate, &PadNavigation::cancel,
                                        &PadNavigation::menu,     &PadNavigation::input,
                                        &PadNavigation::up,       &PadNavigation::down,
                                        &PadNavigation::left,     &PadNavigation::right};
    // One set of expectations for the shipped and the rebound table, which is how the test shows
    // that rebinding leaves the panels alone.
    for (const KeyTable* table : {&defaultKeyTable(), &bound}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.button));
            PadState pad;
            pad.setButton(c.button, true);
            const PadNavigation nav = padNavigation(pad, *table);
            EXPECT_TRUE(nav.present);
            // The field must be true for its own button and false for the other seven: X sets
            // menu, and activate, cancel and the rest stay off.
            for (const bool PadNavigation::*field : all)
                EXPECT_EQ(nav.*field, field == c.field);
        }
    }
    // A table whose rows put the panels' press on another button.
    KeyTable moved = defaultKeyTable();
    // Changes a copy, leaving the shared default table as it was. If the button for activate were
    // written into padNavigation instead of read from the rows, Y would not activate and A still
    // would.
    for (KeyBinding& row : moved)
        if (row.action == Action(PanelMove::activate)) row.input.code = GLFW_GAMEPAD_BUTTON_Y;
    PadState pad;
    pad.setButton(PadButton::y, true);
    EXPECT_TRUE(padNavigation(pad, moved).activate);
    // Cleared so that Y, which now activates, is no longer held when A is tried alone.
    pad = PadState{};
    pad.setButton(PadButton::a, true);
    EXPECT_FALSE(padNavigation(pad, moved).activate);
}

} // namespace
} // namespace vantreval
