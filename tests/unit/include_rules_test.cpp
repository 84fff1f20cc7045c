// The folders under src include each other only as src/include_rules.txt
// allows, and the allowed includes form no cycle.
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

namespace fs = std::filesystem;
using Rules = std::map<std::string, std::set<std::string>>;

// "folder: other folders" per line; '#' starts a comment.
Rules readRules(std::istream& in) {
    Rules rules;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. Blank lines and pure
        // comments then have no colon and are skipped.
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Reading the name through a stream drops the spaces around it.
        std::istringstream folder(line.substr(0, colon));
        std::string name;
        folder >> name;
        // The entry is made even when nothing follows the colon, so "low:" is a known folder that
        // may include no other. A second line for the same folder adds to its set.
        std::set<std::string>& allowed = rules[name];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string other; rest >> other;)
            allowed.insert(other);
    }
    return rules;
}

// Folder to folder, for every "..." include that names a file under `src`.
using Edges = std::map<std::string, std::map<std::string, std::string>>; // to -> example

Edges folderIncludes(const fs::path& src) {
    // The pattern is tied to the start of the line, so an include after "//" does not match, nor
    // does one in angle brackets. Spaces around the '#' are accepted.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    Edges edges;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path file = entry.path().lexically_relative(src);
        // The generic form uses '/' on every platform, as the table does. A nested folder such as
        // app/game counts as a folder of its own, not as part of app.
        const std::string from = file.parent_path().generic_string();
        // Made before any include is found, so that a folder including nothing from src still
        // needs its line in the table.
        auto& targets = edges[from];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, match, include)) continue;
            const fs::path target(match[1].str());
            if (!fs::exists(src / target)) continue; // a library's header
            // emplace leaves an existing entry alone: each pair of folders keeps the first include
            // met as its example, however many files repeat it.
            targets.emplace(target.parent_path().generic_string(),
                            file.generic_string() + " includes " + target.generic_string());
        }
    }
    return edges;
}

// One line per include outside the rules and per folder the rules lack.
std::vector<std::string> ruleViolations(const Rules& rules, const Edges& edges) {
    // Includes within one folder need no rule. A folder without a line is reported once and its
    // includes are not looked at. The map keeps the messages sorted by including folder.
    std::vector<std::string> found;
    for (const auto& [from, targets] : edges) {
        const auto rule = rules.find(from);
        if (rule == rules.end()) {
            found.push_back("folder " + from + " has no line in the table");
            continue;
        }
        for (const auto& [to, example] : targets)
            if (to != from && !rule->second.count(to)) found.push_back(example);
    }
    return found;
}

// The folders of the first cycle found, first one repeated at the end; empty without one.
std::vector<std::string> findCycle(const Rules& rules) {
    // Depth-first search: meeting a folder still on the path closes a cycle, while a finished one
    // has no cycle behind it and is not entered again. Folders not yet seen read as 0, because
    // operator[] creates them so.
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        // A folder named only to the right of a colon has no entry here and ends the path.
        const auto rule = rules.find(folder);
        if (rule != rules.end()) {
            for (const std::string& next : rule->second) {
                if (state[next] == 1) {
                    // The folders that merely led to the cycle are cut off: path a, b, c with c
                    // allowing b gives b, c, b.
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        // Popped only when nothing below led to a cycle, so the path holds just the folders still
        // being visited.
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    // One start may not reach every folder, so each one still new gets its turn until a cycle is
    // found.
    for (const auto& [folder, allowed] : rules)
        if (state[folder] == 0 && visit(folder)) break;
    return cycle;
}

std::string joined(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : separator) + line;
    return text;
}

TEST(IncludeRules, EveryIncludeUnderSrcIsAllowedAndTheFoldersFormNoCycle) {
    const fs::path src = fs::path(VANTREVAL_SOURCE_DIR) / "src";
    std::ifstream table(src / "include_rules.txt");
    ASSERT_TRUE(table) << "no include table in src";
    const Rules rules = readRules(table);
    // An empty table has no cycle either, so the cycle check alone would not notice a failed read.
    ASSERT_TRUE(rules.count("app/game")) << "the table was not read";

    // Comparing joined text with "" makes a failure print every offending include at once.
    EXPECT_EQ(joined(ruleViolations(rules, folderIncludes(src)), "\n"), "");
    EXPECT_EQ(joined(findCycle(rules), " -> "), "");
}

TEST(IncludeRules, AForbiddenIncludeAMissingFolderAndACycleAreNamed) {
    testing::TempTree tree;
    const fs::path src = tree.path() / "src";
    auto write = [&tree](const std::string& file, const std::string& text) {
        tree.write("src/" + file, text);
    };
    write("low/a.h", "#pragma once\n#include <vector>\n");
    // Neither include may be reported: the first stays in its folder, the second names no file
    // under src.
    write("low/a.cpp", "#include \"low/a.h\"\n#include \"glm.h\"\n");
    write("high/b.cpp", "#include \"low/a.h\"\n  #  include \"high/b.h\"\n");
    write("high/b.h", "#pragma once\n");
    write("stray/c.cpp", "#include \"high/b.h\"\n");
    write("low/d.cpp", "// #include \"high/b.h\" in a comment is no include\n"
                       "#include \"high/b.h\"\n");

    std::istringstream table("high: low\nlow:  # nothing\nstray: high\n");
    Rules rules = readRules(table);
    EXPECT_EQ(rules["high"], std::set<std::string>{"low"});
    EXPECT_TRUE(findCycle(rules).empty());
    EXPECT_EQ(ruleViolations(rules, folderIncludes(src)),
              std::vector<std::string>{"low/d.cpp includes high/b.h"});

    // Without its line stray is reported, though its include of high was allowed before. It comes
    // last because the map sorts low before stray.
    rules.erase("stray");
    EXPECT_EQ(ruleViolations(rules, folderIncludes(src)),
              (std::vector<std::string>{"low/d.cpp includes high/b.h",
                                        "folder stray has no line in the table"}));

    // Closes the loop through low. The search starts at high, the first key in order, so the cycle
    // is named from there.
    rules["low"].insert("stray");
    rules["stray"] = {"high"};
    EXPECT_EQ(joined(findCycle(rules), " -> "), "high -> low -> stray -> high");
}

} // namespace
} // namespace vantreval
