/*
 * Turns the argument list into a CommandLineOptions and holds the help text. One pass tests each
 * argument against the option names: flags set a bool, while options with a value look one
 * argument ahead without skipping it. Nothing is printed here: the first missing value leaves one
 * line in error and parsing goes on, so the caller has to check that field. Whether a maze, a size
 * or a path makes sense is not checked either.
 */
#include "framework/command_line.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace vantreval {

CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions options;
    // argv[0] is by convention the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) options.demo = true;
        if (std::strcmp(argv[i], "--help") == 0) options.help = true;
        if (std::strcmp(argv[i], "--crash-for-test") == 0) options.crashForTest = true;
        if (std::strcmp(argv[i], "--version") == 0) options.version = true;
        // A repeated option keeps the last file given. The file is looked at again on the next
        // turn, which does nothing, since a text that does not start with "--" matches no option.
        for (const auto& [name, path] : {std::pair{"--replay", &options.replayPath},
                                         std::pair{"--verify-replay", &options.verifyReplayPath}}) {
            if (std::strcmp(argv[i], name) != 0) continue;
            // "--replay --demo" is a file forgotten, not a file named --demo.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                *path = argv[i + 1];
            else if (options.error.empty())
                options.error = std::string(name) + " needs the replay file after it: vantreval " +
                                name + " FILE";
        }
        for (const auto& [name, value, what] :
             {std::tuple{"--maze", &options.maze, "original, daily or a seed"},
              std::tuple{"--size", &options.size, "small, medium or large"}}) {
            if (std::strcmp(argv[i], name) != 0) continue;
            // An empty string passes this test, so the optional can hold "", which is not the same
            // as the option being absent.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                *value = argv[i + 1];
            else if (options.error.empty())
                options.error = std::string(name) + " needs " + what + " after it";
        }
        // Unlike the options above, this one takes whatever follows as its path: "--init_camera
        // --demo" sets the path to "--demo" and, a turn later, demo as well.
        if (std::strcmp(argv[i], "--init_camera") != 0) continue;
        // The value is examined again as an ordinary argument on the next turn.
        if (i + 1 < argc) {
            options.initCamera = true;
            options.cameraSettingsPath = argv[i + 1];
        }
    }
    return options;
}

const char* commandLineHelp() {
    return "Usage: vantreval [options]\n"
           "  --init_camera PATH  read the camera settings from PATH instead of\n"
           "                      assets/settings/camera_front.ini\n"
           "  --demo              the adventurer plays the level by itself to the win;\n"
           "                      any key or mouse button hands control to you\n"
           "  --replay FILE       play the recorded run in FILE in the window (Escape quits)\n"
           "  --verify-replay FILE\n"
           "                      simulate the recorded run in FILE again without a window\n"
           "                      and print its time; exit status 0 when it matches,\n"
           "                      1 when it diverges, 2 when it cannot be read or played\n"
           "  --maze MAZE         the maze to play: original (the default), daily (the\n"
           "                      day's maze, the same for everyone on a UTC date) or\n"
           "                      a seed in hexadecimal digits\n"
           "  --size SIZE         a generated maze's size: small, medium (the default)\n"
           "                      or large\n"
           "  --version           print the game's version and exit\n"
           "  --help              print these options and exit\n"
           "Other arguments are ignored.\n";
}

} // namespace vantreval
