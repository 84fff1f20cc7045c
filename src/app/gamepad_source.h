#pragma once
// The gamepad as GLFW sees it: the first connected joystick that has a
// gamepad mapping, followed through GLFW's joystick callback, read once a
// frame into a PadState for the PadReader.
#include "app/pad/pad_reader.h"
#include "framework/user_directories.h"

#include <iosfwd>
#include <optional>

namespace vantreval {

// Hands the extra mappings (SDL_GAMECONTROLLERCONFIG, then gamecontrollerdb.txt
// in the player's config directory) to GLFW one checked line at a time.
// After glfwInit.
void loadGamepadMappings(const Environment& environment, std::ostream& messages);

// Installs the joystick callback; pads coming and going are reported on one
// line each to standard output. After glfwInit.
void watchGamepads();

// The chosen pad's reading now; empty while no mapped pad is connected.
std::optional<PadState> readGamepad();

} // namespace vantreval
