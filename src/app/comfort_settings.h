#pragma once
// Comfort keys of window.ini: how the mouse and the stick turn the camera
// ([controls]), how the frames are paced and how the level is seen ([window]). Every key is optional
// and its default is the game's behaviour without it.
#include "app/pad/pad_reader.h"
#include "framework/settings_file.h"

#include <glm/glm.hpp>

#include <iosfwd>
#include <optional>

namespace vantreval {

struct ControlSettings {
    float mouseSensitivity = 1.0f; // times the camera's radians per cursor pixel
    bool invertMouseY = false;
    StickTurn stick; // stick_sensitivity (radians per second at full push), invert_stick_y
    DeadZone deadZone; // stick_dead_zone: its inner radius
};

struct PacingSettings {
    std::optional<bool> vsync; // unset: the swap interval is left to the driver
    int maxFps = 0;            // 0: no cap
};

// How the level is seen ([window]).
struct ViewSettings {
    float fieldOfView = 60.0f; // field_of_view: vertical, in degrees, 50 to 100
    bool reduceGlare = false;  // reduce_glare: a softer bloom and the brightest glows dimmed
    bool highContrastHud = false; // high_contrast_hud: opaque backings, larger text
};

// A value that cannot be used is reported on one line to `messages` and the
// default is kept.
ControlSettings readControlSettings(const SettingsFile& file, std::ostream& messages);
PacingSettings readPacingSettings(const SettingsFile& file, std::ostream& messages);
ViewSettings readViewSettings(const SettingsFile& file, std::ostream& messages);

// Cursor motion in pixels as the camera's turn, also in pixels: scaled by
// the sensitivity, the vertical part flipped when inverted.
glm::dvec2 mouseTurn(glm::dvec2 motion, const ControlSettings& controls);

} // namespace vantreval
