#pragma once
#include <string>

namespace vantreval {

struct CommandLineOptions {
    bool initCamera = false;        // "--init_camera" was given
    std::string cameraSettingsPath; // the argument after the last "--init_camera"
    bool demo = false;              // "--demo": the game plays the level by itself
    bool help = false;              // "--help": print the options and stop
    bool crashForTest = false;      // "--crash-for-test": fault after the first frame (not in help)
};

// Reads "--init_camera <path>", "--demo", "--help" and "--crash-for-test";
// every other argument is ignored. A trailing "--init_camera" with nothing after it is ignored.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

// What "--help" prints: the options, one a line after a usage line.
const char* commandLineHelp();

} // namespace vantreval
