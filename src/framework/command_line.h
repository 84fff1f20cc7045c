#pragma once
#include <string>

namespace vantreval {

struct CommandLineOptions {
    bool initCamera = false;        // "--init_camera" was given
    std::string cameraSettingsPath; // the argument after the last "--init_camera"
};

// Reads "--init_camera <path>"; every other argument is ignored. A trailing
// "--init_camera" with nothing after it is ignored.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

} // namespace vantreval
