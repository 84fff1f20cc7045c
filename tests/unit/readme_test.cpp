// The README is what a player reads first: its keys are the key table's and
// its options are the ones --help prints, both ways round, so neither drifts.
#include "app/keys/input_names.h"
#include "app/keys/key_table.h"
#include "framework/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

std::vector<std::string> readmeLines() {
    std::ifstream readme(std::filesystem::path(VANTREVAL_SOURCE_DIR) / "README.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);)
        lines.push_back(line);
    return lines;
}

// The first cells of the tables in one "## " section; a table whose header
// cell is "pad" names pad buttons, the others keys.
struct InputCell {
    std::string text;
    bool pad = false;
};

std::vector<InputCell> firstCells(const std::vector<std::string>& lines, const std::string& title) {
    std::vector<InputCell> cells;
    bool inSection = false, padTable = false, header = true;
    for (const std::string& line : lines) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## " + title;
        if (!inSection) continue;
        if (line.rfind("|", 0) != 0) {
            header = true;
            continue;
        }
        if (line.rfind("|--", 0) == 0) continue;
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        if (header) padTable = cell == "pad";
        else cells.push_back({cell, padTable});
        header = false;
    }
    return cells;
}

// "F11 or Alt+Enter (or Alt+Keypad Enter)" -> F11, Alt+Enter, Alt+Keypad Enter;
// "W A S D" -> W, A, S, D; "F1 / F2" -> F1, F2.
std::vector<std::string> inputNamesIn(std::string cell) {
    for (const std::string separator : {" (or ", " / ", ")"}) {
        for (auto at = cell.find(separator); at != std::string::npos; at = cell.find(separator))
            cell.replace(at, separator.size(), " or ");
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < cell.size();) {
        std::size_t end = cell.find(" or ", start);
        if (end == std::string::npos) end = cell.size();
        std::string part = cell.substr(start, end - start);
        if (!part.empty() && !inputFromName(part)) {
            std::istringstream words(part);
            for (std::string word; words >> word;)
                names.push_back(word);
        } else if (!part.empty()) {
            names.push_back(part);
        }
        start = end + 4;
    }
    return names;
}

TEST(Readme, ItsControlsAreTheKeyTablesBothWaysRound) {
    const std::vector<InputCell> cells = firstCells(readmeLines(), "Controls");
    ASSERT_GT(cells.size(), 10u) << "the README's Controls section was not found";

    // What the mouse and the sticks do is not bound in the table.
    const std::set<std::string> analog = {"mouse", "scroll wheel", "left stick", "right stick"};
    std::set<std::pair<DeviceKind, std::pair<int, int>>> named;
    for (const InputCell& cell : cells) {
        if (analog.count(cell.text)) continue;
        for (const std::string& name : inputNamesIn(cell.text)) {
            const auto input = inputFromName(cell.pad ? "Pad " + name : name);
            ASSERT_TRUE(input) << '"' << name << "\" in the README's row \"" << cell.text
                               << "\" is no key or pad button";
            const bool bound = std::any_of(
                defaultKeyTable().begin(), defaultKeyTable().end(),
                [&](const KeyBinding& b) { return b.input == *input; });
            EXPECT_TRUE(bound) << name << " is in the README's Controls but the game binds it to nothing";
            named.insert({input->device, {input->code, input->mods}});
        }
    }
    // The panels' pad buttons are told of in words below the pad's table.
    for (const KeyBinding& binding : defaultKeyTable())
        EXPECT_TRUE(movesInPanels(binding) ||
                    named.count({binding.input.device, {binding.input.code, binding.input.mods}}))
            << inputName(binding.input) << " (" << binding.label
            << ") is bound but not in the README's Controls";
}

std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("(^|[ `])(--[a-z_-]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

TEST(Readme, ItsCommandLineIsTheOneHelpPrints) {
    const std::vector<std::string> lines = readmeLines();
    std::string table;
    for (const InputCell& cell : firstCells(lines, "Command line"))
        table += cell.text + "\n";
    const std::set<std::string> help = optionsIn(commandLineHelp());
    ASSERT_GE(help.size(), 5u) << commandLineHelp();
    EXPECT_EQ(optionsIn(table), help);

    // Every command the README shows the player runs takes only options --help knows.
    for (const std::string& line : lines) {
        if (line.rfind("vantreval ", 0) != 0) continue;
        for (const std::string& used : optionsIn(line))
            EXPECT_TRUE(help.count(used)) << line;
    }
}

} // namespace
} // namespace vantreval
