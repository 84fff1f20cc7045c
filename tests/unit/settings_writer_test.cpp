/*
 * Checks how settings are changed in an INI file that a player may have written by hand. Changes
 * go as section, key and value to the editor, which returns the new text or a reason for refusing;
 * saving then puts that text on the disk. Two tables compare the edited text byte for byte, and a
 * second reading checks that the changes took and the other keys kept their values. The remaining
 * tests look at the disk: what is created, what is left after a failure and how many lines are
 * reported.
 */
#include "framework/atomic_file.h"
#include "framework/ini_edit.h"
#include "framework/settings_save.h"
#include "support/ini_read_back.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using testing::readBackDifference;
using testing::readFile;
using testing::TempTree;

// A change with a value sets the key, adding it or its section where missing.
IniChange set(std::string section, std::string key, std::string value) {
    return {std::move(section), std::move(key), std::move(value)};
}
// A change without a value removes the key; if the file does not have it, the text stays as it is.
IniChange remove(std::string section, std::string key) {
    return {std::move(section), std::move(key), std::nullopt};
}

// Holds what an edit could easily spoil: comments on their own line and after a value, uneven
// spacing and a key in mixed case.
const char* const playerFile = "; my settings\n"
                               "[window]\n"
                               "width = 800   ; small screen\n"
                               "\n"
                               "; keep this\n"
                               "mystery_key = 7\n"
                               "\n"
                               "[controls]\n"
                               "Mouse_Sensitivity=2\n";

// Where a new key goes depends on the file: after the last key of its section, ahead of the blank
// line; in the later block if the section is split in two; otherwise in a new section at the end,
// set off by a blank line. A removal can take its section along: [keys] goes once jump is gone,
// while [a] stays for its comment. With two lines for x, the first takes the new value 5 and the
// second goes.
TEST(IniEdit, ChangesOnlyTheNamedKeysAndKeepsEveryOtherByte) {
    const struct {
        const char* name;
        std::string before;
        std::vector<IniChange> changes;
        std::string after;
    } cases[] = {
        {"nothing to do", playerFile, {}, playerFile},
        {"rewritten in place, spacing and inline comment kept",
         playerFile,
         {set("window", "width", "1024")},
         "; my settings\n[window]\nwidth = 1024   ; small screen\n\n; keep this\n"
         "mystery_key = 7\n\n[controls]\nMouse_Sensitivity=2\n"},
        {"name matched without regard to case, written as it stood",
         playerFile,
         {set("Controls", "mouse_sensitivity", "0.5")},
         "; my settings\n[window]\nwidth = 800   ; small screen\n\n; keep this\n"
         "mystery_key = 7\n\n[controls]\nMouse_Sensitivity=0.5\n"},
        {"new key at the end of its section, before the blank line",
         playerFile,
         {set("window", "vsync", "true")},
         "; my settings\n[window]\nwidth = 800   ; small screen\n\n; keep this\n"
         "mystery_key = 7\nvsync = true\n\n[controls]\nMouse_Sensitivity=2\n"},
        {"new section at the end",
         playerFile,
         {set("keys", "walk_forward", "Up")},
         std::string(playerFile) + "\n[keys]\nwalk_forward = Up\n"},
        {"removed, comments around it kept; the section left empty goes",
         playerFile,
         {remove("window", "mystery_key"), remove("controls", "mouse_sensitivity")},
         "; my settings\n[window]\nwidth = 800   ; small screen\n\n; keep this\n"},
        {"an emptied section goes with its blank lines; one with a comment stays",
         "[keys]\njump = N\n\n[a]\n; mine\nx = 1\n[b]\n",
         {remove("keys", "jump"), remove("a", "x")},
         "[a]\n; mine\n[b]\n"},
        {"removing a key that is not there changes nothing",
         playerFile,
         {remove("window", "height"), remove("audio", "master")},
         playerFile},
        {"same key in another section untouched",
         "[a]\nx = 1\n[b]\nx = 2\n",
         {set("b", "x", "3")},
         "[a]\nx = 1\n[b]\nx = 3\n"},
        {"a second line of the same key goes",
         "[a]\nx = 1\ny = 0\nx = 2\n",
         {set("a", "x", "5")},
         "[a]\nx = 5\ny = 0\n"},
        {"empty file",
         "",
         {set("window", "fullscreen", "true"), set("window", "width", "1280")},
         "[window]\nfullscreen = true\nwidth = 1280\n"},
        {"last line without a line feed",
         "[a]\nx = 1",
         {set("a", "y", "2")},
         "[a]\nx = 1\ny = 2\n"},
        {"Windows line endings kept and used",
         "[a]\r\nx = 1\r\n",
         {set("a", "x", "4"), set("b", "z", "1")},
         "[a]\r\nx = 4\r\n\r\n[b]\r\nz = 1\r\n"},
        {"section in two blocks: the key found in the second",
         "[a]\nx = 1\n[b]\n[a]\ny = 2\n",
         {set("a", "y", "3"), set("a", "z", "4")},
         "[a]\nx = 1\n[b]\n[a]\ny = 3\nz = 4\n"},
        {"commented-out key is a comment, not the key",
         "[window]\n; vsync = true\nmax_fps = 0\n",
         {set("window", "vsync", "false")},
         "[window]\n; vsync = true\nmax_fps = 0\nvsync = false\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniEdit edit = applyIniChanges(c.before, c.changes);
        EXPECT_EQ(edit.text, c.after) << edit.refusal;
        // This reads the row's expected text, not the editor's, so it holds the table itself to
        // the reader; an empty string means no difference.
        EXPECT_EQ(readBackDifference(c.before, c.after, c.changes), "");
    }
}

// Counts line feeds, so a message without a closing one counts as no line.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Files as players write them by hand, each edited as the reader reads it:
// the change reads back and every other key reads as before, or the file is
// refused whole.
TEST(IniEdit, AHandWrittenFileIsEditedAsTheReaderReadsItOrRefused) {
    // 198 bytes and the line feed: the most the reader takes as one line.
    const std::string longComment = "; " + std::string(196, 'x');
    // Several rows rest on the reader's rule that an indented line after a key continues that
    // key's value. So the indented height below width is not a key: setting width to 1280 drops it
    // together with 1024, and setting height adds a new line. The same indentation right after a
    // header has no key to continue and starts one. Form feed and vertical tab count as
    // indentation too, which is why height goes in that row when width changes.
    const struct {
        const char* name;
        std::string before;
        std::vector<IniChange> changes;
        std::string after;        // empty: refused
        std::string refusal = {}; // part of the reason
    } cases[] = {
        {"a byte-order mark: the first section is still the one changed",
         "\xEF\xBB\xBF[window]\nwidth = 800\n",
         {set("window", "width", "1024")},
         "\xEF\xBB\xBF[window]\nwidth = 1024\n"},
        {"spaces inside the brackets name another section",
         "[ window ]\nwidth = 800\n",
         {set("window", "width", "1024")},
         "[ window ]\nwidth = 800\n\n[window]\nwidth = 1024\n"},
        {"an indented line continues the key above: a new key goes after it",
         "[window]\nwidth = 800\n  height = 600\n",
         {set("window", "height", "720")},
         "[window]\nwidth = 800\n  height = 600\nheight = 720\n"},
        {"a changed key's continued lines go with its old value",
         "[window]\nwidth = 800\n  1024\n\theight = 600\nvsync = on\n",
         {set("window", "width", "1280")},
         "[window]\nwidth = 1280\nvsync = on\n"},
        {"an indented header after a key is part of its value",
         "[window]\nwidth = 800\n  [controls]\nmouse_sensitivity = 2\n",
         {set("controls", "mouse_sensitivity", "3")},
         "[window]\nwidth = 800\n  [controls]\nmouse_sensitivity = 2\n\n[controls]\n"
         "mouse_sensitivity = 3\n"},
        {"an indented key right after a header is a key",
         "[window]\n  width = 800\n",
         {set("window", "width", "1024")},
         "[window]\n  width = 1024\n"},
        {"vertical tab and form feed are white space to the reader",
         "[window]\n\fwidth = 800\n\vheight = 600\n",
         {set("window", "width", "1024"), set("window", "vsync", "on")},
         "[window]\n\fwidth = 1024\nvsync = on\n"},
        {"other control characters are bytes of the value",
         "[window]\ntitle = a\x01z\nwidth = 800\n",
         {set("window", "width", "1024")},
         "[window]\ntitle = a\x01z\nwidth = 1024\n"},
        {"an empty value before a comment keeps the comment",
         "[window]\nwidth = ; not yet\n",
         {set("window", "width", "1024")},
         "[window]\nwidth = 1024 ; not yet\n"},
        {"a line of exactly the reader's length",
         "[window]\n" + longComment + "\nwidth = 800\n",
         {set("window", "width", "1024")},
         "[window]\n" + longComment + "\nwidth = 1024\n"},
        {"a longer line, whose tail the reader takes for a header",
         "[window]\nnote = " + std::string(192, 'x') + "[renderer]\nwidth = 800\n",
         {set("window", "width", "1024")},
         "",
         "has a line longer than the reader takes (line 2: 210 bytes, at most 199)"},
        {"a NUL byte, where the reader stops reading a line",
         std::string("[window]\nwidth = 800\0[x]\n", 24),
         {set("window", "width", "1024")},
         "",
         "has a NUL byte in line 2"},
        {"a value the reader would cut at its comment",
         "[window]\n",
         {set("window", "title", "a ; b")},
         "",
         "cannot hold [window] title = a ; b so that it reads back"},
        {"a name that is a comment",
         "[window]\n",
         {set("window", "#width", "1")},
         "",
         "cannot hold [window] #width = 1"},
        {"a section name the brackets cannot hold",
         "",
         {set("a]b", "x", "1")},
         "",
         "cannot hold [a]b] x = 1"},
    };
    // Two rows above depend on exact lengths. The note line is 7 + 192 + 10 characters and a line
    // feed, 210 bytes where 199 is the most. The NUL row passes its length, 9 + 11 + 1 + 3 = 24,
    // because a string built from the bare literal would end at the NUL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniEdit edit = applyIniChanges(c.before, c.changes);
        // An empty after stands for a refusal, so this table cannot expect an edit whose result is
        // an empty file.
        if (c.after.empty()) {
            EXPECT_EQ(edit.text, std::nullopt);
            // Just a part of the reason is compared. A refused row has to give one, since an empty
            // string is found in any text.
            EXPECT_NE(edit.refusal.find(c.refusal), std::string::npos) << edit.refusal;
            continue;
        }
        // This must be an ASSERT: the next line dereferences edit.text, which holds nothing after
        // a refusal.
        ASSERT_EQ(edit.text, c.after) << edit.refusal;
        EXPECT_EQ(readBackDifference(c.before, *edit.text, c.changes), "");
    }
}

TEST(SettingsSave, AFileTheEditorCannotFollowIsLeftAsItIsWithOneLine) {
    const TempTree tree;
    // The comment line is 2 + 300 bytes and its line feed, 303 in all and past the 199 the reader
    // takes, so the save is refused although the line to change is short.
    const std::string text = "[window]\nwidth = 800\n; " + std::string(300, '-') + "\n";
    const std::string path = tree.write("window.ini", text);
    std::ostringstream messages;
    EXPECT_FALSE(saveSettingChanges(path, {set("window", "width", "1024")}, messages));
    EXPECT_EQ(readFile(path), text);
    EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
    EXPECT_NE(messages.str().find(path + " has a line longer than the reader takes"),
              std::string::npos)
        << messages.str();
}

// Lists the direct entries in no set order; the callers compare a count or a single name, so
// nothing is sorted.
std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(SettingsSave, WritesTheChangedKeysAndReplacesTheFileWhole) {
    const TempTree tree;
    const std::filesystem::path path = tree.path() / "config" / "vantreval" / "window.ini";
    std::ostringstream messages;
    // No file and no directory yet: both are made.
    ASSERT_TRUE(saveSettingChanges(path, {set("controls", "mouse_sensitivity", "1.5")}, messages));
    EXPECT_EQ(readFile(path), "[controls]\nmouse_sensitivity = 1.5\n");
    // The second save has to start from the text the first one left, or [controls] would be lost.
    ASSERT_TRUE(saveSettingChanges(path, {set("window", "max_fps", "60")}, messages));
    EXPECT_EQ(readFile(path), "[controls]\nmouse_sensitivity = 1.5\n\n[window]\nmax_fps = 60\n");
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(namesIn(path.parent_path()), std::vector<std::string>{"window.ini"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may write, everyone
    // else may read.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(SettingsSave, AFailureBeforeTheRenameLeavesTheOldFileWhole) {
    const TempTree tree;
    const std::string path = tree.write("window.ini", playerFile);
    std::ostringstream messages;
    bool reached = false;
    // The callback runs when the new text has been written but has not yet replaced the old file;
    // returning false plays a failure at that point.
    EXPECT_FALSE(writeFileAtomically(path, "[window]\nwidth = 1\n", "Settings", messages, [&] {
        reached = true;
        // The new text is whole on the disk beside the old file.
        const std::vector<std::string> names = namesIn(tree.path());
        EXPECT_EQ(names.size(), 2u);
        return false;
    }));
    // Without this check, a failure before the callback would also return false and pass unseen.
    EXPECT_TRUE(reached);
    EXPECT_EQ(readFile(path), playerFile);
    EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
    EXPECT_NE(messages.str().find(path), std::string::npos);
    // After the failure the temporary file has to be gone as well.
    EXPECT_EQ(namesIn(tree.path()), std::vector<std::string>{"window.ini"});
}

TEST(SettingsSave, ADirectoryInTheWayOfTheFileGivesOneLine) {
    const TempTree tree;
    // blocker is a file, so no directory can be made at its path and saving fails before there is
    // anything to replace.
    const std::string blocker = tree.write("blocker", "a file where a directory should be");
    std::ostringstream messages;
    EXPECT_FALSE(saveSettingChanges(std::filesystem::path(blocker) / "window.ini",
                                    {set("window", "width", "1024")}, messages));
    EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
    EXPECT_EQ(readFile(blocker), "a file where a directory should be");
}

} // namespace
} // namespace vantreval
