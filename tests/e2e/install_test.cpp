// The game as a player gets it: installed with cmake --install into a prefix
// of its own, or unpacked from the Debian package, started through the
// launcher from an unrelated directory with a home of its own.
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/temp_tree.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const char* const appId = "io.github.vantreval.Vantreval";
const char* const debianFont = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";

// Every path below `root` (files, directories and links), relative to it.
std::set<std::string> treeListing(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(fs::relative(entry.path(), root).string());
    return paths;
}

// A temporary tree outside the checkout: the install (or unpacked package)
// under prefix/, the player's home, and a working directory unrelated to both.
struct PlayerMachine {
    TempTree tree;
    fs::path home = tree.makeDirectory("home");
    fs::path config = home / "settings";    // XDG_CONFIG_HOME
    fs::path data = home / "data";          // XDG_DATA_HOME
    fs::path state = home / ".local/state"; // the default: XDG_STATE_HOME unset
    fs::path workingDirectory = tree.makeDirectory("somewhere/else");

    PlayerMachine() {
        // A small window and the low profile keep the software rasteriser quick.
        tree.write("home/settings/vantreval/window.ini", "[window]\nwidth = 320\nheight = 180\n");
        tree.write("home/settings/vantreval/renderer_standard.ini", "[quality]\nprofile = low\n");
    }

    // Runs `launcher` with nothing of the test's environment but PATH, the
    // display (unless `withDisplay` is false) and the sanitizers' options,
    // plus `extra` variables.
    ChildResult run(const fs::path& launcher, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& extra, bool withDisplay,
                    const std::function<void(int)>& whileRunning = {}) const {
        std::vector<std::string> command = {"-i", "PATH=/usr/bin:/bin", "HOME=" + home.string(),
                                            "XDG_CONFIG_HOME=" + config.string(),
                                            "XDG_DATA_HOME=" + data.string()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            for (const char* kept : {"ASAN_OPTIONS=", "LSAN_OPTIONS=", "UBSAN_OPTIONS="})
                if (text.starts_with(kept)) command.push_back(text);
            if (withDisplay && text.starts_with("DISPLAY=")) command.push_back(text);
        }
        command.insert(command.end(), extra.begin(), extra.end());
        command.push_back(launcher.string());
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runChild("/usr/bin/env", command, workingDirectory, 150s, whileRunning);
    }
};

std::string desktopEntryKey(const fs::path& desktopFile, const std::string& key) {
    const std::string text = readFile(desktopFile);
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

// Starts the game through `launcher`, waits for drawn frames, presses Escape.
// Checks the exit status, the picture, the window's class against the desktop
// entry, and that the only new files are the state directory and its imgui.ini.
void playOnceAndCheck(const PlayerMachine& machine, const fs::path& launcher,
                      const fs::path& desktopFile) {
    const std::set<std::string> before = treeListing(machine.tree.path());
    Frame frame;
    std::string windowClassName;
    const ChildResult result = machine.run(launcher, {}, {}, true, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        windowClassName = windowClass(id);
        for (int attempt = 0; attempt < 45 && colourCount(frame) <= 200; ++attempt) {
            std::this_thread::sleep_for(2s);
            frame = grabWindow(id);
        }
        typeKeys(id, "Escape");
    });
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(frame.width, 320) << "the player's window.ini sets the size";
    EXPECT_EQ(frame.height, 180);
    EXPECT_GT(colourCount(frame), 200u) << "a drawn level, not a cleared screen";
    EXPECT_EQ(windowClassName, desktopEntryKey(desktopFile, "StartupWMClass"));

    const std::set<std::string> after = treeListing(machine.tree.path());
    std::set<std::string> added;
    for (const std::string& path : after)
        if (!before.count(path)) added.insert(path);
    EXPECT_EQ(added, (std::set<std::string>{"home/.local", "home/.local/state",
                                            "home/.local/state/vantreval",
                                            "home/.local/state/vantreval/imgui.ini"}));
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    struct stat info {};
    ASSERT_EQ(stat((machine.state / "vantreval").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Installs the build into `prefix`; empty on success, else what cmake said.
std::string installInto(const fs::path& prefix) {
    const std::string output =
        shellOutput("cmake --install '" + std::string(VANTREVAL_BINARY_DIR) + "' --prefix '" +
                    prefix.string() + "' 2>&1 >/dev/null || echo failed");
    return output;
}

class InstalledGame : public ::testing::Test {
protected:
    PlayerMachine machine;
    fs::path prefix = machine.tree.path() / "prefix";

    void SetUp() override { ASSERT_EQ(installInto(prefix), ""); }
};

TEST_F(InstalledGame, StartsFromAnywhereDrawsEndsWithZeroAndWritesOnlyItsStateDirectory) {
    // The installed program finds its assets through the link beside it, and
    // its marker keeps the search from reaching any tree above the prefix.
    // The font is the system's, from Debian's font package.
    EXPECT_EQ(fs::read_symlink(prefix / "libexec/vantreval/assets"),
              fs::path("../../share/games/vantreval/assets"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "libexec/vantreval/asset-search-stop"));
    EXPECT_EQ(fs::read_symlink(prefix / "share/games/vantreval/assets/fonts/Rockers_Garage.ttf"),
              fs::path(debianFont));
    playOnceAndCheck(machine, prefix / "games/vantreval",
                     prefix / "share/applications" / (std::string(appId) + ".desktop"));
}

TEST_F(InstalledGame, LauncherPassesArgumentsAndTheGamesExitStatus) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* stateLine; // what the launcher says about the state directory
    };
    const std::string blocked = machine.tree.write("a-file", "x");
    const Case cases[] = {
        {"state directory made", {}, nullptr},
        {"state directory cannot be made",
         {"XDG_STATE_HOME=" + blocked},
         "Cannot make the directory "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a display the game stops at its start with status 1, after
        // reading the camera file named by the argument (spaces and all).
        const ChildResult result = machine.run(
            prefix / "games/vantreval", {"--init_camera", "my camera.ini"}, c.environment, false);
        EXPECT_EQ(result.exitStatus, 1) << result.output;
        EXPECT_THAT(result.output, HasSubstr("ERROR: Failed to load 'my camera.ini'"));
        EXPECT_THAT(result.output, HasSubstr("Failed to init GLFW"));
        if (c.stateLine)
            EXPECT_THAT(result.output, HasSubstr(c.stateLine + blocked));
        else
            EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Cannot make")));
    }
}

// Staged inside the build directory, below the build's own asset tree and the
// checkout's: the installed game still reads only its own assets.
TEST_F(InstalledGame, InstallInsideTheBuildTreeReadsOnlyItsOwnAssets) {
    const TempTree staged{VANTREVAL_BINARY_DIR};
    ASSERT_EQ(installInto(staged.path()), "");
    // No display: the game reads its settings, then stops at the window.
    const ChildResult result = machine.run(staged.path() / "games/vantreval", {}, {}, false);
    EXPECT_EQ(result.exitStatus, 1) << result.output;
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Ambiguous")));
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Failed to load")));
    EXPECT_THAT(result.output, HasSubstr("Failed to init GLFW"));
}

// The three packages CPack makes from this build, in a temporary directory.
struct BuiltPackages {
    PlayerMachine machine;
    fs::path directory = machine.tree.makeDirectory("packages");
    std::string packed = shellOutput("cpack --config '" + std::string(VANTREVAL_BINARY_DIR) +
                                     "/CPackConfig.cmake' -B '" + directory.string() +
                                     "' >/dev/null 2>&1 && echo packed");

    fs::path deb(const std::string& name, const std::string& architecture) const {
        return directory / (name + "_" + VANTREVAL_VERSION + "_" + architecture + ".deb");
    }
    fs::path game() const { return deb("vantreval", "amd64"); }
    fs::path data() const { return deb("vantreval-data", "all"); }
    fs::path debug() const { return deb("vantreval-dbgsym", "amd64"); }
    std::string all() const {
        return "'" + game().string() + "' '" + data().string() + "' '" + debug().string() + "'";
    }
};

// The options a help text or a rendered manual page names at a line's start.
std::set<std::string> optionsListed(const std::string& text) {
    std::set<std::string> options;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 2, "--") != 0) continue;
        options.insert(line.substr(start, line.find_first_of(" \t", start) - start));
    }
    return options;
}

TEST(DebianPackages, LintianAcceptsThemAndTheyHoldTheGameItsDataAndItsDebugInformation) {
    const BuiltPackages packages;
    ASSERT_EQ(packages.packed, "packed\n");

    // Debian's own checker: no error and no warning in any of the three.
    const std::string lintian =
        shellOutput("lintian --fail-on error,warning " + packages.all() + " 2>&1; echo rc=$?");
    EXPECT_THAT(lintian, ::testing::EndsWith("rc=0\n")) << lintian;

    const std::string icon = std::string("/apps/") + appId + ".png";
    const struct {
        fs::path package;
        std::vector<std::string> paths;
        std::vector<std::string> fields;
    } expected[] = {
        {packages.game(),
         {"./usr/games/vantreval", "./usr/libexec/vantreval/vantreval",
          "./usr/libexec/vantreval/assets -> ../../share/games/vantreval/assets",
          "./usr/libexec/vantreval/asset-search-stop", "./usr/libexec/vantreval/alsoft.conf",
          "./usr/share/man/man6/vantreval.6.gz", "./usr/share/doc/vantreval/copyright",
          "./usr/share/doc/vantreval/changelog.gz",
          "./usr/share/applications/" + std::string(appId) + ".desktop",
          "./usr/share/metainfo/" + std::string(appId) + ".metainfo.xml",
          "./usr/share/icons/hicolor/16x16" + icon, "./usr/share/icons/hicolor/256x256" + icon},
         {"\nSection: games\n", "Architecture: amd64\n", "\nRecommends: libgl1-mesa-dri\n",
          "vantreval-data (= " VANTREVAL_VERSION ")", "libglfw3", "libassimp5", "libfreetype6",
          "libopenal1", "libsndfile1", "libstdc++6", "fonts-dejavu-core"}},
        {packages.data(),
         {"./usr/share/games/vantreval/assets/sounds/music_loop.ogg",
          "./usr/share/games/vantreval/assets/settings/window.ini",
          "./usr/share/games/vantreval/assets/shaders/model.frag",
          "./usr/share/games/vantreval/assets/fonts/Rockers_Garage.ttf -> "
          "../../../../fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
          "./usr/share/locale/de/LC_MESSAGES/vantreval.mo",
          "./usr/share/doc/vantreval-data/copyright"},
         {"\nSection: games\n", "Architecture: all\n", "\nDepends: fonts-leckerli-one\n"}},
        {packages.debug(),
         {"./usr/lib/debug/.build-id/", "./usr/share/doc/vantreval-dbgsym/copyright"},
         {"\nSection: debug\n", "\nDepends: vantreval (= " VANTREVAL_VERSION ")\n"}},
    };
    for (const auto& package : expected) {
        SCOPED_TRACE(package.package.filename().string());
        const std::string contents = shellOutput("dpkg-deb -c '" + package.package.string() + "'");
        for (const std::string& path : package.paths)
            EXPECT_THAT(contents, HasSubstr(path)) << "missing from the package";
        EXPECT_THAT(contents, ::testing::Not(HasSubstr("LICENSE.txt")));
        const std::string fields = shellOutput("dpkg-deb -f '" + package.package.string() + "'");
        for (const std::string& field : package.fields)
            EXPECT_THAT(fields, HasSubstr(field));
    }
}

TEST(DebianPackages, UnpackedRootStartsTheGameFromUsrGamesWithItsManualPageAndDebugFile) {
    const BuiltPackages packages;
    ASSERT_EQ(packages.packed, "packed\n");
    const PlayerMachine& machine = packages.machine;
    const fs::path root = machine.tree.path() / "prefix";
    for (const fs::path& package : {packages.game(), packages.data(), packages.debug()})
        ASSERT_EQ(shellOutput("dpkg-deb -x '" + package.string() + "' '" + root.string() +
                              "' && echo ok"),
                  "ok\n");
    // The font package the data depends on, as dpkg would have put it there.
    fs::create_directories((root / ("." + std::string(debianFont))).parent_path());
    fs::create_symlink(debianFont, root / ("." + std::string(debianFont)));

    const fs::path launcher = root / "usr/games/vantreval";
    const fs::path desktopFile =
        root / "usr/share/applications" / (std::string(appId) + ".desktop");
    const fs::path metainfo = root / "usr/share/metainfo" / (std::string(appId) + ".metainfo.xml");
    EXPECT_EQ(shellOutput("desktop-file-validate '" + desktopFile.string() + "' 2>&1; echo rc=$?"),
              "rc=0\n");
    const std::string appstream =
        shellOutput("appstreamcli validate --no-net '" + metainfo.string() + "' 2>&1; echo rc=$?");
    EXPECT_THAT(appstream, ::testing::EndsWith("rc=0\n")) << appstream;
    EXPECT_EQ(desktopEntryKey(desktopFile, "Icon"), appId);

    // First, while the player's home is still untouched.
    playOnceAndCheck(machine, launcher, desktopFile);

    const ChildResult version = machine.run(launcher, {"--version"}, {}, false);
    EXPECT_EQ(version.exitStatus, 0) << version.output;
    EXPECT_EQ(version.output, "vantreval " VANTREVAL_VERSION "\n");

    // The manual page lists exactly the options the help lists.
    const ChildResult help = machine.run(launcher, {"--help"}, {}, false);
    EXPECT_EQ(help.exitStatus, 0);
    const fs::path page = root / "usr/share/man/man6/vantreval.6.gz";
    const std::string manual =
        shellOutput("LC_ALL=C MANWIDTH=80 man -l '" + page.string() + "' 2>&1 | col -b");
    EXPECT_THAT(manual, HasSubstr("vantreval - third-person 3D maze game"));
    EXPECT_GE(optionsListed(help.output).size(), 5u) << help.output;
    EXPECT_EQ(optionsListed(manual), optionsListed(help.output)) << manual;

    // The packaged game carries no debugging information of its own; with
    // its debug file where the debug link finds it, the crash report's
    // addr2line hint names a source line.
    const fs::path game = root / "usr/libexec/vantreval/vantreval";
    EXPECT_EQ(shellOutput("readelf -S '" + game.string() + "' | grep -c '\\.debug_'"), "0\n");
    const std::string address =
        shellOutput("nm -D --defined-only '" + game.string() +
                    "' | awk '/_ZN9vantreval15commandLineHelpEv$/ {printf \"0x%s\", $1}'");
    ASSERT_FALSE(address.empty());
    const std::string listed =
        shellOutput("ls '" + root.string() + "'/usr/lib/debug/.build-id/*/*.debug");
    ASSERT_FALSE(listed.empty());
    const fs::path debugFile = listed.substr(0, listed.size() - 1);
    fs::copy_file(debugFile, game.parent_path() / debugFile.filename());
    EXPECT_THAT(
        shellOutput("addr2line -f -C -e '" + game.string() + "' " + address),
        ::testing::AllOf(::testing::StartsWith("vantreval::commandLineHelp()\n"),
                         ::testing::ContainsRegex("/src/framework/command_line\\.cpp:[0-9]+")));
}

} // namespace
