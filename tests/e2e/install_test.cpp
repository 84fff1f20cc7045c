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
#include <sys/stat.h>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const char* const appId = "io.github.vantreval.Vantreval";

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
    EXPECT_EQ(fs::read_symlink(prefix / "libexec/vantreval/assets"),
              fs::path("../../share/vantreval/assets"));
    playOnceAndCheck(machine, prefix / "bin/vantreval",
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
            prefix / "bin/vantreval", {"--init_camera", "my camera.ini"}, c.environment, false);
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
    const ChildResult result = machine.run(staged.path() / "bin/vantreval", {}, {}, false);
    EXPECT_EQ(result.exitStatus, 1) << result.output;
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Ambiguous")));
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Failed to load")));
    EXPECT_THAT(result.output, HasSubstr("Failed to init GLFW"));
}

TEST(DebianPackage, HoldsTheGameValidatesAndStartsFromAnUnpackedRoot) {
    PlayerMachine machine;
    const fs::path packages = machine.tree.makeDirectory("packages");
    ASSERT_EQ(shellOutput("cpack --config '" + std::string(VANTREVAL_BINARY_DIR) +
                          "/CPackConfig.cmake' -B '" + packages.string() +
                          "' >/dev/null 2>&1 && echo packed"),
              "packed\n");
    const std::string deb = shellOutput("ls " + packages.string() + "/*.deb | head -1");
    ASSERT_FALSE(deb.empty());
    const std::string package = deb.substr(0, deb.size() - 1);

    const std::string contents = shellOutput("dpkg-deb -c '" + package + "'");
    const std::string icon = std::string("/apps/") + appId + ".png";
    for (const std::string& path :
         {std::string("./usr/bin/vantreval"), std::string("./usr/libexec/vantreval/vantreval"),
          std::string("./usr/libexec/vantreval/assets -> ../../share/vantreval/assets"),
          std::string("./usr/libexec/vantreval/alsoft.conf"),
          std::string("./usr/share/vantreval/assets/sounds/music_loop.ogg"),
          std::string("./usr/share/vantreval/assets/settings/window.ini"),
          std::string("./usr/share/vantreval/assets/shaders/model.frag"),
          std::string("./usr/share/vantreval/assets/fonts/Rockers_Garage.ttf"),
          "./usr/share/applications/" + std::string(appId) + ".desktop",
          "./usr/share/metainfo/" + std::string(appId) + ".metainfo.xml",
          "./usr/share/icons/hicolor/16x16" + icon, "./usr/share/icons/hicolor/48x48" + icon,
          "./usr/share/icons/hicolor/256x256" + icon})
        EXPECT_THAT(contents, HasSubstr(path)) << "missing from the package";

    const std::string fields = shellOutput("dpkg-deb -f '" + package + "'");
    EXPECT_THAT(fields, HasSubstr("\nSection: games\n"));
    EXPECT_THAT(fields, HasSubstr("\nRecommends: libgl1-mesa-dri\n"));
    for (const char* library :
         {"libglfw3", "libassimp5", "libfreetype6", "libopenal1", "libsndfile1", "libstdc++6"})
        EXPECT_THAT(fields, HasSubstr(library)) << "Depends found from the linked libraries";

    const fs::path root = machine.tree.path() / "prefix";
    ASSERT_EQ(shellOutput("dpkg-deb -x '" + package + "' '" + root.string() + "' && echo ok"),
              "ok\n");
    const fs::path desktopFile =
        root / "usr/share/applications" / (std::string(appId) + ".desktop");
    const fs::path metainfo = root / "usr/share/metainfo" / (std::string(appId) + ".metainfo.xml");
    EXPECT_EQ(shellOutput("desktop-file-validate '" + desktopFile.string() + "' 2>&1; echo rc=$?"),
              "rc=0\n");
    const std::string appstream =
        shellOutput("appstreamcli validate --no-net '" + metainfo.string() + "' 2>&1; echo rc=$?");
    EXPECT_THAT(appstream, ::testing::EndsWith("rc=0\n")) << appstream;
    EXPECT_EQ(desktopEntryKey(desktopFile, "Icon"), appId);

    playOnceAndCheck(machine, root / "usr/bin/vantreval", desktopFile);
}

} // namespace
