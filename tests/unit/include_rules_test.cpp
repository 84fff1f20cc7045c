// The folders under src include each other, and the window, GL and overlay
// back-end headers, only as src/include_rules.txt allows; the allowed
// includes form no cycle, and every quoted include names a file under src.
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
        // With no '#' in the line, find gives npos and substr keeps the whole line. "low:  #
        // nothing" is cut to "low:  ", so a remark after the colon can't be taken for folder
        // names.
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        // Blank lines and pure comment lines have no colon left by now and are passed over without
        // an error.
        if (colon == std::string::npos) continue;
        std::istringstream folder(line.substr(0, colon));
        std::string name;
        folder >> name;
        // The lookup creates the entry even when nothing follows the colon. A folder that may
        // include nothing thus gets an empty set, which ruleViolations tells apart from a folder
        // with no line. A second line for the same folder adds to the first.
        std::set<std::string>& allowed = rules[name];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string other; rest >> other;)
            allowed.insert(other);
    }
    return rules;
}

// The guarded library a <...> header belongs to, as the table names it
// ("<GL>", "<GLFW>", "<imgui-backends>"); empty for any other library.
std::string guardedLibrary(const std::string& header) {
    // rfind with position 0 tests for a prefix without searching further. The slash matters:
    // "GLFW/glfw3.h" does not begin with "GL/", so the two libraries stay apart.
    if (header.rfind("GL/", 0) == 0) return "<GL>";
    if (header.rfind("GLFW/", 0) == 0) return "<GLFW>";
    if (header.rfind("backends/imgui_impl_", 0) == 0) return "<imgui-backends>";
    return "";
}

// Folder to folder (or guarded library), for every "..." include that names a
// file under `src` and every <...> include of a guarded library. A quoted
// include that names no file under `src` is an edge to "(missing)".
using Edges = std::map<std::string, std::map<std::string, std::string>>; // to -> example

// Gathers one example per pair of folders, not one per include: emplace leaves the first entry in
// place. Which file serves as the example depends on the order of the directory walk, which the
// standard library leaves open.
Edges folderIncludes(const fs::path& src) {
    // Group 1 is the opening quote or angle bracket, group 2 the path. The match is anchored at
    // the line's start with only spaces allowed before '#', so a line beginning with "//" is no
    // include, while "  #  include" is one.
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    Edges edges;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path file = entry.path().lexically_relative(src);
        // The generic form has forward slashes on every platform, so "app/game" matches the
        // table's spelling on Windows too.
        const std::string from = file.parent_path().generic_string();
        // Creates the folder's entry before any include is seen, so that a folder whose files
        // include nothing must still have its line in the table.
        auto& targets = edges[from];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[2].str();
            const std::string example = file.generic_string() + " includes " + header;
            if (match[1].str() == "<") {
                const std::string library = guardedLibrary(header);
                if (!library.empty()) targets.emplace(library, example);
                continue;
            }
            // Quoted paths are looked up from src, not from the including file's folder, so a
            // neighbour named without its folder counts as missing.
            const fs::path target(header);
            if (!fs::exists(src / target)) {
                targets.emplace("(missing)", example + ", which is no file under src");
                continue;
            }
            // An include within one folder is stored as an edge to itself. ruleViolations passes
            // over those, so the table need not list a folder under its own name.
            targets.emplace(target.parent_path().generic_string(), example);
        }
    }
    return edges;
}

// One line per include outside the rules and per folder the rules lack.
std::vector<std::string> ruleViolations(const Rules& rules, const Edges& edges) {
    std::vector<std::string> found;
    for (const auto& [from, targets] : edges) {
        const auto rule = rules.find(from);
        // A folder without a line is reported once and its includes are left unchecked, because
        // there is no set to hold them against.
        if (rule == rules.end()) {
            found.push_back("folder " + from + " has no line in the table");
            continue;
        }
        // "(missing)" needs no special case: it is no folder's name and the table does not list
        // it, so the lookup fails and the example is reported. Within a folder the lines come in
        // the map's order, where '(' sorts before '<' and '<' before letters.
        for (const auto& [to, example] : targets)
            if (to != from && !rule->second.count(to)) found.push_back(example);
    }
    return found;
}

// The folders of the first cycle found, first one repeated at the end; empty without one.
std::vector<std::string> findCycle(const Rules& rules) {
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    // Depth-first search. It is a std::function because the lambda calls itself, and it returns
    // true as soon as a cycle is stored, which ends every level above it at once.
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto rule = rules.find(folder);
        // A name without a line of its own, such as "<GL>", has no outgoing edges and is simply
        // marked done.
        if (rule != rules.end()) {
            for (const std::string& next : rule->second) {
                if (state[next] == 1) {
                    // Reaching a folder that is still on the path closes a cycle. Copying starts
                    // at that folder, so the folders that merely led to it are dropped: with path
                    // a, b, c and next b the result is b, c, b.
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        // Leaves the path before being marked done. A later arrival by another route then finds
        // state 2 and neither reports a cycle nor walks the folder again.
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    // Starts from each folder not yet visited, since one start need not reach the whole table. The
    // map's order makes the reported cycle the same on every run.
    for (const auto& [folder, allowed] : rules)
        if (state[folder] == 0 && visit(folder)) break;
    return cycle;
}

// For each file of `folders`, the first guarded library's header it reaches
// through any chain of quoted includes, with the chain: "physics/a.cpp ->
// physics/b.h -> model/c.h includes GL/glew.h". Files that reach none are
// not listed.
std::vector<std::string> guardedReaches(const fs::path& src, const std::set<std::string>& folders) {
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    struct Reach {
        bool done = false;
        std::string chain; // empty: reaches none
    };
    // Remembers the result per file, so a header included by many files is read once. Map
    // references stay valid while the recursion inserts further files.
    std::map<std::string, Reach> known;
    std::function<std::string(const std::string&)> reach = [&](const std::string& file) {
        Reach& r = known[file];
        if (r.done) return r.chain;
        r.done = true; // a cycle of includes reaches nothing new
        std::ifstream in(src / file);
        std::smatch match;
        std::string found;
        // Tests found before reading on, so the search stops at the first hit in line order,
        // following each quoted include to its end before the next line.
        for (std::string line; found.empty() && std::getline(in, line);) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[2].str();
            if (match[1].str() == "<") {
                if (!guardedLibrary(header).empty()) found = file + " includes " + header;
            } else if (fs::exists(src / header)) {
                if (const std::string deeper = reach(header); !deeper.empty())
                    found = file + " -> " + deeper;
            }
        }
        known[file].chain = found;
        return found;
    };
    std::vector<std::string> chains;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path file = entry.path().lexically_relative(src);
        // Compares the whole folder path, so files in a subfolder are not taken in. The filter
        // applies to the starting files alone; the chains may run through any folder under src.
        if (!folders.count(file.parent_path().generic_string())) continue;
        if (const std::string chain = reach(file.generic_string()); !chain.empty())
            chains.push_back(chain);
    }
    // The directory walk has no fixed order, so sorting makes the list comparable with a literal
    // one.
    std::sort(chains.begin(), chains.end());
    return chains;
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
    // Stops with a clear message if the file opens but was not parsed, rather than reporting every
    // folder as lacking its line.
    ASSERT_TRUE(rules.count("app/game")) << "the table was not read";

    EXPECT_EQ(joined(ruleViolations(rules, folderIncludes(src)), "\n"), "");
    EXPECT_EQ(joined(findCycle(rules), " -> "), "");
}

TEST(IncludeRules, TheLevelTheRunAndPhysicsReachNoWindowOrGLHeaderAtAnyDepth) {
    const fs::path src = fs::path(VANTREVAL_SOURCE_DIR) / "src";
    // Catches what the folder table can't: each single step may be allowed while the chain as a
    // whole still ends at a guarded header.
    EXPECT_EQ(joined(guardedReaches(src, {"level", "run", "physics"}), "\n"), "");
}

// The developer reference's copy: its "Source layout" table, folder -> may include.
Rules readmeRules(std::istream& readme) {
    Rules rules;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        // A "### " heading does not match "## ", so subsections stay part of the section; the next
        // "## " heading ends it.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Source layout";
        if (!inSection || line.rfind("| src/", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the folder cell 0 and the permitted includes cell 2. The
        // closing bar adds no empty cell, as getline finds nothing after it.
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell);
        if (cells.size() < 3) continue;
        auto trim = [](std::string text) {
            std::erase(text, '`');
            const auto first = text.find_first_not_of(' ');
            const auto last = text.find_last_not_of(' ');
            // A blank cell has no first character, and passing npos to substr as a start would
            // throw.
            return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        };
        // Cuts off "src/". The row test above guarantees that these four characters are there.
        std::set<std::string>& allowed = rules[trim(cells[0]).substr(4)];
        std::istringstream list(cells[2]);
        // A dash stands for an empty list and is not stored, so the row gives the same empty set
        // as "low:" does in the rules file.
        for (std::string item; std::getline(list, item, ',');)
            if (const std::string name = trim(item); !name.empty() && name != "—")
                allowed.insert(name);
    }
    return rules;
}

TEST(IncludeRules, TheDevelopmentDocsTableSaysWhatTheFileSays) {
    std::ifstream table(fs::path(VANTREVAL_SOURCE_DIR) / "src" / "include_rules.txt");
    std::ifstream readme(fs::path(VANTREVAL_SOURCE_DIR) / "docs" / "development.md");
    // Without this check two files that failed to open would give two empty maps, and the
    // comparison below would pass.
    ASSERT_TRUE(table && readme);
    EXPECT_EQ(readmeRules(readme), readRules(table));
}

TEST(IncludeRules, AForbiddenIncludeAMissingFolderAndACycleAreNamed) {
    testing::TempTree tree;
    const fs::path src = tree.path() / "src";
    auto write = [&tree](const std::string& file, const std::string& text) {
        tree.write("src/" + file, text);
    };
    write("low/a.h", "#pragma once\n#include <vector>\n");
    write("low/a.cpp", "#include \"low/a.h\"\n#include <glm.h>\n");
    write("high/b.cpp", "#include \"low/a.h\"\n  #  include \"high/b.h\"\n");
    write("high/b.h", "#pragma once\n");
    write("stray/c.cpp", "#include \"high/b.h\"\n");
    write("low/d.cpp", "// #include \"high/b.h\" in a comment is no include\n"
                       "#include \"high/b.h\"\n");
    // Only the window's, GL's and the overlay back ends' headers are guarded.
    write("high/e.cpp", "#include <GL/glew.h>\n#include <imgui.h>\n#include <glm/glm.hpp>\n");
    write("low/f.cpp", "#include <GLFW/glfw3.h>\n#include <backends/imgui_impl_glfw.h>\n");

    std::istringstream table("high: low <GL>\nlow:  # nothing\nstray: high\n");
    Rules rules = readRules(table);
    EXPECT_EQ(rules["high"], (std::set<std::string>{"<GL>", "low"}));
    EXPECT_TRUE(findCycle(rules).empty());
    // "high" passes: its edges are to <GL>, which is listed, to low and to itself. The three lines
    // all come from "low", with both libraries ahead of "high" because '<' sorts before letters.
    EXPECT_EQ(ruleViolations(rules, folderIncludes(src)),
              (std::vector<std::string>{"low/f.cpp includes GLFW/glfw3.h",
                                        "low/f.cpp includes backends/imgui_impl_glfw.h",
                                        "low/d.cpp includes high/b.h"}));

    rules.erase("stray");
    rules["low"] = {"<GLFW>", "<imgui-backends>"};
    // With both libraries now permitted to low, only d.cpp's include remains, and stray gets the
    // one line for a folder without rules.
    EXPECT_EQ(ruleViolations(rules, folderIncludes(src)),
              (std::vector<std::string>{"low/d.cpp includes high/b.h",
                                        "folder stray has no line in the table"}));

    // A quoted include of a file that is not there is named too, not taken
    // for a library's header.
    write("high/g.cpp", "#include \"high/gone.h\"\n");
    EXPECT_EQ(ruleViolations(rules, folderIncludes(src)),
              (std::vector<std::string>{"high/g.cpp includes high/gone.h, which is no file under src",
                                        "low/d.cpp includes high/b.h",
                                        "folder stray has no line in the table"}));

    rules["low"].insert("stray");
    rules["stray"] = {"high"};
    // The walk begins at "high", the first name, passes the leaf <GL>, then goes to low and on to
    // stray, whose "high" is still on the path.
    EXPECT_EQ(joined(findCycle(rules), " -> "), "high -> low -> stray -> high");
}

TEST(IncludeRules, AGuardedHeaderTwoIncludesDeepIsFoundWithItsChain) {
    testing::TempTree tree;
    tree.write("src/core/a.cpp", "#include \"core/a.h\"\n");
    tree.write("src/core/a.h", "#pragma once\n#include \"core/b.h\"\n#include <vector>\n");
    tree.write("src/core/b.h", "#pragma once\n#include \"shell/c.h\"\n#include \"core/a.h\"\n");
    tree.write("src/shell/c.h", "#pragma once\n#include <GL/glew.h>\n");
    tree.write("src/core/clean.h", "#pragma once\n#include <glm/glm.hpp>\n");
    // Each core file on the way is listed with its own chain. shell/c.h includes the header itself
    // but is no starting file, and core/clean.h reaches nothing guarded. b.h's include back to a.h
    // closes a loop that must not keep the search going.
    EXPECT_EQ(guardedReaches(tree.path() / "src", {"core"}),
              (std::vector<std::string>{
                  "core/a.cpp -> core/a.h -> core/b.h -> shell/c.h includes GL/glew.h",
                  "core/a.h -> core/b.h -> shell/c.h includes GL/glew.h",
                  "core/b.h -> shell/c.h includes GL/glew.h"}));
    EXPECT_TRUE(guardedReaches(tree.path() / "src", {"shell2"}).empty());
}

} // namespace
} // namespace vantreval
