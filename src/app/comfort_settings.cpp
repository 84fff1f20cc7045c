/*
 * Reads the player's comfort values from two sections of the settings file and applies the mouse
 * ones to cursor motion. Each reader starts from a default-constructed struct and lets
 * CheckedSettings overwrite single fields, passing the accepted range as text and as a test.
 */
#include "app/comfort_settings.h"

#include "app/game/camera_projection.h"
#include "framework/checked_settings.h"

#include <ostream>

namespace vantreval {

ControlSettings readControlSettings(const SettingsFile& file, std::ostream& messages) {
    ControlSettings controls;
    CheckedSettings reader(file, "controls", "Window settings", messages);
    // Zero fails too, since it would stop the turn; a negative mouse factor would flip both axes.
    const auto positive = [](float v) { return v > 0.0f; };
    reader.readReal("mouse_sensitivity", controls.mouseSensitivity, "a number above 0", positive);
    reader.readBoolean("invert_mouse_y", controls.invertMouseY, "false");
    reader.readReal("stick_sensitivity", controls.stick.radiansPerSecond,
                    "a number of radians per second above 0", positive);
    reader.readBoolean("invert_stick_y", controls.stick.invertY, "false");
    reader.readReal("stick_dead_zone", controls.deadZone.inner, "a number from 0 to 0.6",
                    [](float v) { return v >= 0.0f && v <= 0.6f; });
    return controls;
}

PacingSettings readPacingSettings(const SettingsFile& file, std::ostream& messages) {
    PacingSettings pacing;
    CheckedSettings reader(file, "window", "Window settings", messages);
    // The optional is assigned only when readBoolean returns true, which keeps "not set" distinct
    // from an explicit false.
    bool vsync = false;
    if (reader.readBoolean("vsync", vsync, "the driver's swap interval")) pacing.vsync = vsync;
    reader.readInteger("max_fps", pacing.maxFps, "a frame rate of 0 (no cap) or more",
                       [](long long v) { return v >= 0; });
    return pacing;
}

ViewSettings readViewSettings(const SettingsFile& file, std::ostream& messages) {
    ViewSettings view;
    CheckedSettings reader(file, "window", "Window settings", messages);
    // The bounds are inclusive. The text spells them out, so it must change along with the
    // constants.
    reader.readReal("field_of_view", view.fieldOfView, "a number of degrees from 50 to 100",
                    [](float v) { return v >= narrowestFieldOfView && v <= widestFieldOfView; });
    reader.readBoolean("reduce_glare", view.reduceGlare, "false");
    reader.readBoolean("high_contrast_hud", view.highContrastHud, "false");
    return view;
}

glm::dvec2 mouseTurn(glm::dvec2 motion, const ControlSettings& controls) {
    // Inverted at sensitivity 0.5, a motion of (10, 4) becomes (5, -2).
    if (controls.invertMouseY) motion.y = -motion.y;
    return motion * static_cast<double>(controls.mouseSensitivity);
}

} // namespace vantreval
