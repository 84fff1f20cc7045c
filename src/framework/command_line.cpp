#include "framework/command_line.h"

#include <cstring>

namespace vantreval {

CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--init_camera") != 0) continue;
        // The value is examined again as an ordinary argument on the next turn.
        if (i + 1 < argc) {
            options.initCamera = true;
            options.cameraSettingsPath = argv[i + 1];
        }
    }
    return options;
}

} // namespace vantreval
