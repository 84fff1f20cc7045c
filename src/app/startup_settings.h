#pragma once
// The values the entry point reads from the settings files before it opens
// the window.
#include "framework/command_line.h"
#include "app/game/camera_projection.h"
#include "framework/settings_file.h"

#include <glm/glm.hpp>

#include <iosfwd>
#include <string>

namespace vantreval {

struct WindowSettings {
    int width = 1920;
    int height = 1080;
    int refreshRate = 60;
    bool fullscreen = false;
};

struct RendererSettings {
    bool wireframe = false;
    bool backfaceCulling = false;
    bool normals = false;
    bool texcoords = false;
    bool depthTest = true;
};

inline constexpr const char* windowSettingsPath = "assets/settings/window.ini";
inline constexpr const char* defaultCameraSettingsPath = "assets/settings/camera_front.ini";
inline constexpr const char* rendererSettingsPath = "assets/settings/renderer_standard.ini";

WindowSettings readWindowSettings(const SettingsFile& file);

// The size of the screen the window opens on; 0 where unknown.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

inline constexpr int maxRefreshRate = 1000;

// Replaces what no window can have: a width or height below 1 (by the default)
// or larger than the screen (by the screen's size), a refresh rate below 1 or
// above maxRefreshRate (by the default). One line per replaced key goes to
// `messages`, naming the key, the value read and the value used instead.
WindowSettings checkWindowSettings(WindowSettings settings, ScreenSize screen,
                                   std::ostream& messages);
RendererSettings readRendererSettings(const SettingsFile& file);

// "camera_collision" of the window settings' [controls]: off unless set. A
// value that is not a boolean is reported on one line and read as off.
bool readCameraCollision(const SettingsFile& file, std::ostream& messages);
// [game] ghost: the best run's ghost races the player (on by default).
bool readGhostSetting(const SettingsFile& file, std::ostream& messages);
std::string cameraSettingsPath(const CommandLineOptions& options);


} // namespace vantreval
