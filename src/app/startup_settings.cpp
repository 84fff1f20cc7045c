/*
 * Turns settings files into start-up values in two steps. The read functions start from a struct's
 * own defaults and pass each one as the fallback, so a file needs to name only what it changes.
 * Window values are taken as read; checkWindowSettings must then run on them, with the screen's
 * size, before they are used to open a window. Replaced values are reported through `messages` and
 * none of them stops the start-up.
 */
#include "app/startup_settings.h"

#include "framework/checked_settings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <ostream>

namespace vantreval {

WindowSettings readWindowSettings(const SettingsFile& file) {
    WindowSettings settings;
    settings.width = file.getInteger("window", "width", settings.width);
    settings.height = file.getInteger("window", "height", settings.height);
    settings.refreshRate = file.getInteger("window", "refresh_rate", settings.refreshRate);
    settings.fullscreen = file.getBoolean("window", "fullscreen", settings.fullscreen);
    return settings;
}

namespace {

// Silent when the value already equals its replacement, so callers can pass every value through
// here and only real changes are reported.
void replace(const char* key, int& value, int replacement, std::ostream& messages) {
    if (value == replacement) return;
    reportReplacedValue(messages, "Window settings", key, std::to_string(value), "is out of range",
                        std::to_string(replacement));
    value = replacement;
}

// A size below one pixel falls back to the default; nothing is larger than the screen.
int fittingSize(int value, int fallback, int screen) {
    // The default is clipped to the screen too: a width of 0 on a 1366 pixel wide screen becomes
    // 1920, then 1366. A screen size of 0 means unknown and sets no upper limit.
    const int size = value < 1 ? fallback : value;
    return screen > 0 ? std::min(size, screen) : size;
}

} // namespace

WindowSettings checkWindowSettings(WindowSettings settings, ScreenSize screen,
                                   std::ostream& messages) {
    const WindowSettings defaults;
    replace("width", settings.width, fittingSize(settings.width, defaults.width, screen.width),
            messages);
    replace("height", settings.height, fittingSize(settings.height, defaults.height, screen.height),
            messages);
    // Unlike a size, a rate that is too high goes back to the default and not to the limit: 5000
    // becomes 60, not 1000.
    if (settings.refreshRate < 1 || settings.refreshRate > maxRefreshRate)
        replace("refresh_rate", settings.refreshRate, defaults.refreshRate, messages);
    return settings;
}

RendererSettings readRendererSettings(const SettingsFile& file) {
    RendererSettings settings;
    settings.wireframe = file.getBoolean("renderer", "wireframe", settings.wireframe);
    settings.backfaceCulling =
        file.getBoolean("renderer", "backface_culling", settings.backfaceCulling);
    settings.normals = file.getBoolean("renderer", "normals", settings.normals);
    settings.texcoords = file.getBoolean("renderer", "texcoords", settings.texcoords);
    settings.depthTest = file.getBoolean("renderer", "depthtest", settings.depthTest);
    return settings;
}

bool readCameraCollision(const SettingsFile& file, std::ostream& messages) {
    bool on = false;
    CheckedSettings(file, "controls", "Window settings", messages)
        .readBoolean("camera_collision", on, "false");
    return on;
}

bool readGhostSetting(const SettingsFile& file, std::ostream& messages) {
    bool on = true;
    CheckedSettings(file, "game", "Window settings", messages).readBoolean("ghost", on, "true");
    return on;
}

// A path in the options counts only when initCamera is set; otherwise the default file is used.
std::string cameraSettingsPath(const CommandLineOptions& options) {
    return options.initCamera ? options.cameraSettingsPath : defaultCameraSettingsPath;
}

} // namespace vantreval
