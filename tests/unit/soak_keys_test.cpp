// The soak run's random keys are the key table's: what tools/soak.sh says
// it presses is the table's walking keys and toggles, none of them a key
// that would pause, quit, open a panel, change the window or write a file,
// and a key moved in the table is the key pressed.
#include "app/game_bindings.h"
#include "app/keys/bound_key_table.h"
#include "app/keys/input_names.h"
#include "soak_keys.h"
#include "support/child_process.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace vantreval {
namespace {

using namespace std::chrono_literals;

// The words after `label` on the line that starts with it.
std::vector<std::string> wordsAfter(const std::string& output, const std::string& label) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(label, 0) != 0) continue;
        std::istringstream words(line.substr(label.size()));
        std::vector<std::string> list;
        for (std::string word; words >> word;)
            list.push_back(word);
        return list;
    }
    return {};
}

// The keys `names` stand for, as the table's inputs.
std::set<int> keysNamed(const std::vector<std::string>& names) {
    std::set<int> keys;
    for (const std::string& name : names) {
        const std::optional<InputCode> input = inputFromName(name);
        EXPECT_TRUE(input && input->device == DeviceKind::keyboard) << name;
        if (input) keys.insert(input->code);
    }
    return keys;
}

TEST(SoakKeys, TheSoakPressesTheTablesWalkingKeysAndToggles) {
    const std::filesystem::path build = VANTREVAL_BINARY_DIR;
    const testing::ChildResult run =
        testing::runChild("/bin/bash", {std::string(VANTREVAL_SOURCE_DIR) + "/tools/soak.sh", "--keys"},
                          build, 30s, {}, {"BUILD_DIR=" + build.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::vector<std::string> walk = wordsAfter(run.output, "walk: ");
    const std::vector<std::string> toggles = wordsAfter(run.output, "toggles: ");

    std::set<int> tableWalk, tableToggles;
    for (const KeyBinding& row : defaultKeyTable()) {
        if (row.input.device != DeviceKind::keyboard || row.input.mods != 0) continue;
        const Control* control = std::get_if<Control>(&row.action);
        const GameCommand* command = std::get_if<GameCommand>(&row.action);
        if (control && *control != Control::jump && *control != Control::walkToggle)
            tableWalk.insert(row.input.code);
        if (command && soak::pressedAtRandom(*command)) tableToggles.insert(row.input.code);
    }
    EXPECT_EQ(keysNamed(walk), tableWalk) << run.output;
    EXPECT_EQ(keysNamed(toggles), tableToggles) << run.output;
    EXPECT_EQ(walk.size(), 4u);

    // What would end the soak's random play never comes up.
    for (const KeyBinding& row : defaultKeyTable()) {
        const GameCommand* command = std::get_if<GameCommand>(&row.action);
        if (!command || !tableToggles.count(row.input.code)) continue;
        for (const GameCommand never :
             {GameCommand::quit, GameCommand::togglePause, GameCommand::openOptions,
              GameCommand::showControls, GameCommand::toggleFullscreen, GameCommand::screenshot})
            EXPECT_NE(*command, never) << inputName(row.input);
    }
}

TEST(SoakKeys, AKeyMovedInTheTableIsTheKeyPressed) {
    std::vector<Binding> bindings =
        rebind(defaultBindings(), "wireframe", keyInput(GLFW_KEY_F5)).bindings;
    bindings = rebind(bindings, "walk_forward", keyInput(GLFW_KEY_I)).bindings;
    const soak::SoakKeys keys =
        soak::soakKeys(boundKeyTable(defaultKeyTable(), defaultBindings(), bindings));
    const auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(keys.toggles, "F5"));
    EXPECT_FALSE(has(keys.toggles, "F1"));
    EXPECT_TRUE(has(keys.walk, "i"));
    EXPECT_FALSE(has(keys.walk, "w"));
}

} // namespace
} // namespace vantreval
