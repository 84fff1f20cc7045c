// The player's directories and the player's settings laid over the shipped ones.
#include "framework/settings_file.h"
#include "framework/user_directories.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

using vantreval::SettingsFile;
using vantreval::testing::TempTree;
namespace fs = std::filesystem;

// Stands in for the process environment, so the player's real variables have no influence. The map
// is captured by value, since the returned function outlives the argument. A name not in the map
// gives nullopt while one set to "" gives an empty string, which lets the cases tell unset from
// empty.
vantreval::Environment fakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// The last three fields are the expected paths; "" means that no directory can be named.
struct DirectoryCase {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* config;
    const char* data;
    const char* state;
};

TEST(UserDirectories, XdgVariablesOrTheDefaultsUnderHome) {
    // Each of the three directories is settled by itself. An XDG variable counts only when it is
    // an absolute path; an empty or relative one falls back to the default under HOME. HOME must
    // be absolute as well, so with HOME "relative" only the state directory, which has its own
    // variable "/s", gets a path.
    const DirectoryCase cases[] = {
        {"defaults",
         {{"HOME", "/home/p"}},
         "/home/p/.config/vantreval",
         "/home/p/.local/share/vantreval",
         "/home/p/.local/state/vantreval"},
        {"absolute variables",
         {{"HOME", "/home/p"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_DATA_HOME", "/d/"},
          {"XDG_STATE_HOME", "/s"}},
         "/c/vantreval",
         "/d/vantreval",
         "/s/vantreval"},
        {"empty variables",
         {{"HOME", "/home/p"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_DATA_HOME", ""},
          {"XDG_STATE_HOME", ""}},
         "/home/p/.config/vantreval",
         "/home/p/.local/share/vantreval",
         "/home/p/.local/state/vantreval"},
        {"relative variables",
         {{"HOME", "/home/p"},
          {"XDG_CONFIG_HOME", "conf"},
          {"XDG_DATA_HOME", "./data"},
          {"XDG_STATE_HOME", "state"}},
         "/home/p/.config/vantreval",
         "/home/p/.local/share/vantreval",
         "/home/p/.local/state/vantreval"},
        {"no usable home, one variable set",
         {{"HOME", "relative"}, {"XDG_STATE_HOME", "/s"}},
         "",
         "",
         "/s/vantreval"},
        {"nothing set", {}, "", "", ""},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto environment = fakeEnvironment(c.variables);
        EXPECT_EQ(vantreval::configDirectory(environment), fs::path(c.config));
        EXPECT_EQ(vantreval::dataDirectory(environment), fs::path(c.data));
        EXPECT_EQ(vantreval::stateDirectory(environment), fs::path(c.state));
    }
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // The mask drops the file type: a directory's 040700 becomes 0700.
    return info.st_mode & 0777;
}

TEST(UserDirectories, MadeWithModeSevenHundredAndExistingOnesLeftAlone) {
    const TempTree tree;
    // None of the levels from "home" down exists yet, so the call has to make the parents too, and
    // they must be as private as the last one.
    const fs::path state = tree.path() / "home/.local/state/vantreval";
    std::ostringstream messages;
    ASSERT_TRUE(vantreval::makeUserDirectory(state, messages));
    EXPECT_TRUE(fs::is_directory(state));
    for (const fs::path& made : {state, state.parent_path(), tree.path() / "home"})
        EXPECT_EQ(modeOf(made), 0700u) << made;

    const fs::path shared = tree.makeDirectory("shared");
    // Set outright, so the expected mode does not depend on the umask the test runs under.
    fs::permissions(shared, fs::perms(0755));
    EXPECT_TRUE(vantreval::makeUserDirectory(shared, messages));
    EXPECT_EQ(modeOf(shared), 0755u);
    // Neither making a directory nor finding one already there says anything; both calls wrote to
    // this stream.
    EXPECT_EQ(messages.str(), "");
}

TEST(UserDirectories, ADirectoryThatCannotBeMadeGivesOneLine) {
    const TempTree tree;
    const std::string file = tree.write("file", "x");
    // Three ways to fail: a plain file stands at the path, a plain file stands where a parent
    // should be, and the path is empty.
    for (const fs::path& directory : {fs::path(file), fs::path(file) / "vantreval", fs::path()}) {
        SCOPED_TRACE(directory.string());
        std::ostringstream messages;
        EXPECT_FALSE(vantreval::makeUserDirectory(directory, messages));
        const std::string text = messages.str();
        // Needed beside the newline check: for an empty text, find gives npos and size() - 1 wraps
        // round to the same value, so silence would pass as one line.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_NE(text.find(directory.string()), std::string::npos) << text;
    }
}

// There is no refresh_rate here, so that key shows what happens when only the caller's default is
// left.
const char* const shippedWindowIni = "[window]\nwidth = 1280\nheight = 720\nfullscreen = false\n";

// The four values are what the getters must return once the player's file lies over the shipped
// one.
struct OverrideCase {
    const char* name;
    const char* user; // null: no user file; "/": a directory in its place
    int width;
    int height;
    bool fullscreen;
    int refreshRate;
    const char* report; // part of the one line expected, or null for silence
};

TEST(UserSettings, UserFileOverridesTheShippedOneKeyByKey) {
    const OverrideCase cases[] = {
        {"width only", "[window]\nwidth = 640\n", 640, 720, false, 60, nullptr},
        {"case of names", "[WINDOW]\nFullScreen = yes\n", 1280, 720, true, 60, nullptr},
        {"key the shipped file lacks", "[window]\nrefresh_rate = 75\n", 1280, 720, false, 75,
         nullptr},
        {"bad whole number", "[window]\nwidth = wide\nheight = 360\n", 1280, 360, false, 60,
         "[window] width = wide in "},
        {"bad switch", "[window]\nfullscreen = maybe\n", 1280, 720, false, 60,
         "[window] fullscreen = maybe in "},
        {"bad value without a shipped one", "[window]\nrefresh_rate = fast\n", 1280, 720, false, 60,
         "using the default 60"},
        {"line that is not a setting", "[window]\nwidth 640\nheight = 360\n", 1280, 360, false, 60,
         "line 2 of "},
        {"empty file", "", 1280, 720, false, 60, nullptr},
        {"absent file", nullptr, 1280, 720, false, 60, nullptr},
        {"a directory in the file's place", "/", 1280, 720, false, 60, "is a directory, not a file"},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so the absent file really is absent.
        const TempTree tree;
        const fs::path userFile = tree.path() / "window.ini";
        // The null test comes first because a std::string must not be built from a null pointer.
        if (c.user && std::string(c.user) == "/")
            fs::create_directory(userFile);
        else if (c.user)
            tree.write("window.ini", c.user);
        auto settings = SettingsFile::fromText(shippedWindowIni);
        // Must stay alive through the getter calls: the report "using the default 60" names a
        // number that only the getter is given, so it is written there and not while the file is
        // read.
        std::ostringstream messages;
        settings.addUserFile(userFile, messages);
        // The fallbacks 1920 and 1080 differ from the shipped 1280 and 720, so a shipped value
        // that got lost would show.
        EXPECT_EQ(settings.getInteger("window", "width", 1920), c.width);
        EXPECT_EQ(settings.getInteger("window", "height", 1080), c.height);
        EXPECT_EQ(settings.getBoolean("window", "fullscreen", false), c.fullscreen);
        EXPECT_EQ(settings.getInteger("window", "refresh_rate", 60), c.refreshRate);
        // Asked again: the report is not repeated.
        EXPECT_EQ(settings.getInteger("window", "width", 1920), c.width);
        const std::string text = messages.str();
        if (!c.report) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find(c.report), std::string::npos) << text;
        EXPECT_NE(text.find(userFile.string()), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    }
}

// Pins the whole sentence. The value named is the shipped 1280, not the 1920 the caller passes as
// its fallback.
TEST(UserSettings, BadUserValueNamesTheShippedValueItKeeps) {
    const TempTree tree;
    auto settings = SettingsFile::fromText(shippedWindowIni);
    std::ostringstream messages;
    settings.addUserFile(tree.write("window.ini", "[window]\nwidth = wide\n"), messages);
    EXPECT_EQ(settings.getInteger("window", "width", 1920), 1280);
    EXPECT_EQ(messages.str(), "User settings: [window] width = wide in " + tree.file("window.ini") +
                                  " is not a whole number; using the shipped value 1280\n");
}

// Only a file directly in assets/settings has a copy, under its bare name in the player's
// directory. Another directory, a subdirectory, a path without a file name or an empty player's
// directory gives an empty path.
TEST(UserSettings, OnlyShippedSettingsFilesHaveAUserCopy) {
    EXPECT_EQ(vantreval::userSettingsPath("assets/settings/window.ini", "/u"),
              fs::path("/u/window.ini"));
    EXPECT_EQ(vantreval::userSettingsPath("assets/settings/camera_front.ini", "/u"),
              fs::path("/u/camera_front.ini"));
    for (const char* other : {"my_camera.ini", "assets/shaders/model.vert",
                              "assets/settings/sub/x.ini", "assets/settings/"})
        EXPECT_EQ(vantreval::userSettingsPath(other, "/u"), fs::path()) << other;
    EXPECT_EQ(vantreval::userSettingsPath("assets/settings/window.ini", ""), fs::path());
}

// The shipped window.ini of the build, found by the asset search, with the
// player's copy beside it.
TEST(UserSettings, ShippedFileFromTheAssetTreeGetsTheUserCopy) {
    const TempTree config;
    std::ostringstream messages;
    // The empty directory means no player's copy, so this object holds the shipped values to
    // compare with.
    const SettingsFile shipped("assets/settings/window.ini", fs::path(), messages);
    // Stops here if the shipped file did not load: otherwise both objects could answer with the
    // same fallbacks below and compare equal.
    ASSERT_EQ(shipped.parseError(), 0) << messages.str();
    config.write("window.ini", "[window]\nwidth = 321\n");
    const SettingsFile merged("assets/settings/window.ini", config.path(), messages);
    EXPECT_EQ(merged.getInteger("window", "width", 0), 321);
    // Compared with the shipped object and not with fixed numbers, so the shipped window.ini can
    // change without breaking this test.
    EXPECT_EQ(merged.getInteger("window", "height", 0), shipped.getInteger("window", "height", 0));
    EXPECT_EQ(merged.getBoolean("window", "fullscreen", true),
              shipped.getBoolean("window", "fullscreen", true));
    EXPECT_EQ(messages.str(), "");
}

} // namespace
