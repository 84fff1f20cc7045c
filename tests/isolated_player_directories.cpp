// Part of every test program: before any test runs, the player's XDG
// directories point into the build tree, where nothing exists unless a test
// makes it. A developer's own settings overrides then never change what a
// test (or the game it starts, which inherits the environment) sees. OpenAL
// reads its configuration from the XDG config directories, ~/.alsoftrc and
// ALSOFT_CONF (and the machine's /etc/openal): HOME is an empty directory of
// the build tree and the others name files no one has written, so no user's
// sound set-up changes a result either. What libraries cache under HOME
// stays in the build tree.
// The machine's sound card (or its absence, which the sound libraries report
// on stderr) is out of it too: the game mixes for OpenAL's null device.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const bool isolated = [] {
    const std::string root = std::string(VANTREVAL_BINARY_DIR) + "/test-user/";
    std::error_code ignored; // without it HOME is only emptier
    std::filesystem::create_directories(root + "home", ignored);
    setenv("HOME", (root + "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "state").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "config-dirs").c_str(), 1);
    setenv("ALSOFT_CONF", (root + "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

} // namespace
