// Part of every test program: before any test runs, the player's XDG
// directories point into the build tree, where nothing exists unless a test
// makes it. A developer's own settings overrides then never change what a
// test (or the game it starts, which inherits the environment) sees. OpenAL
// reads its configuration from the XDG config directories and ALSOFT_CONF:
// both point at files no one has written, so no user's sound set-up either.
// The machine's sound card (or its absence, which the sound libraries report
// on stderr) is out of it too: the game mixes for OpenAL's null device.
#include <cstdlib>
#include <string>

namespace {

const bool isolated = [] {
    const std::string root = std::string(VANTREVAL_BINARY_DIR) + "/test-user/";
    setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "state").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "config-dirs").c_str(), 1);
    setenv("ALSOFT_CONF", (root + "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

} // namespace
