#pragma once
#include <optional>
#include <string>

namespace vantreval {

struct CommandLineOptions {
    bool initCamera = false;        // "--init_camera" was given
    std::string cameraSettingsPath; // the argument after the last "--init_camera"
    bool demo = false;              // "--demo": the game plays the level by itself
    bool help = false;              // "--help": print the options and stop
    bool crashForTest = false;      // "--crash-for-test": fault after the first frame (not in help)
    bool version = false;           // "--version": print the game's version and stop
    std::string replayPath;         // "--replay FILE": play the recorded run in FILE
    std::string verifyReplayPath;   // "--verify-replay FILE": check it without a window
    std::optional<std::string> maze; // "--maze MAZE": original, daily or a seed
    std::optional<std::string> size; // "--size SIZE": a generated maze's size
    // One line when "--replay" or "--verify-replay" has no file after it, or
    // "--maze" or "--size" no value (or another option where it should be):
    // the game stops with status 2.
    std::string error;
};

// Reads "--init_camera <path>", "--demo", "--help", "--version", "--replay
// <file>", "--verify-replay <file>", "--maze <maze>", "--size <size>" and
// "--crash-for-test"; every other argument is ignored. "--init_camera" last
// is ignored; a replay option without its file, or a maze option without its
// value, is an error.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

// What "--help" prints: the options, one a line after a usage line.
const char* commandLineHelp();

} // namespace vantreval
