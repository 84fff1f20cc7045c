/*
 * Picks one connected joystick that has a gamepad mapping and copies its buttons and axes into a
 * PadState on request. The joystick callback and the mapping loader do not choose a pad
 * themselves: they set padsChanged, and the next readGamepad runs choosePad first. The choice and
 * the flag are shared at file level. GLFW must be initialised before these functions are called.
 */
#include "app/gamepad_source.h"

#include "app/pad/pad_mappings.h"

#include <GLFW/glfw3.h>

#include <iostream>

namespace vantreval {
namespace {

// readGamepad copies buttons and axes by index, so GLFW's numbering has to agree with PadButton
// and PadAxis; a mismatch in the entries listed here stops the build.
static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == padButtonCount);
static_assert(GLFW_GAMEPAD_AXIS_LAST + 1 == padAxisCount);
static_assert(GLFW_GAMEPAD_BUTTON_A == static_cast<int>(PadButton::a));
static_assert(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER == static_cast<int>(PadButton::leftShoulder));
static_assert(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER == static_cast<int>(PadButton::rightShoulder));
static_assert(GLFW_GAMEPAD_BUTTON_BACK == static_cast<int>(PadButton::back));
static_assert(GLFW_GAMEPAD_BUTTON_START == static_cast<int>(PadButton::start));
static_assert(GLFW_GAMEPAD_BUTTON_DPAD_LEFT == static_cast<int>(PadButton::dpadLeft));
static_assert(GLFW_GAMEPAD_AXIS_LEFT_X == static_cast<int>(PadAxis::leftX));
static_assert(GLFW_GAMEPAD_AXIS_RIGHT_Y == static_cast<int>(PadAxis::rightY));
static_assert(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER == static_cast<int>(PadAxis::leftTrigger));
static_assert(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER == static_cast<int>(PadAxis::rightTrigger));

// GLFW's joystick callback carries no pointer of ours, so the choice lives here.
int chosenPad = -1;
bool padsChanged = true; // look for a pad before the first reading

// Takes the lowest joystick id that has a mapping, or leaves -1 when none has. A rescan can
// therefore move the choice to a newly connected pad with a lower id.
void choosePad() {
    padsChanged = false;
    chosenPad = -1;
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id)
        if (glfwJoystickIsGamepad(id)) {
            chosenPad = id;
            return;
        }
}

void joystickCallback(int id, int event) {
    if (event == GLFW_CONNECTED) {
        if (glfwJoystickIsGamepad(id)) {
            // Streaming a null char pointer is undefined, so a missing name is printed as empty
            // text.
            const char* name = glfwGetGamepadName(id);
            std::cout << "Gamepad connected: " << (name ? name : "") << std::endl;
        } else {
            const char* name = glfwGetJoystickName(id);
            const char* guid = glfwGetJoystickGUID(id);
            std::cout << "Joystick connected without a gamepad mapping: " << (name ? name : "")
                      << " (" << (guid ? guid : "") << "); a line for it in " << mappingFileName
                      << " makes it usable" << std::endl;
        }
    } else if (event == GLFW_DISCONNECTED && id == chosenPad) {
        std::cout << "Gamepad disconnected" << std::endl;
    }
    padsChanged = true;
}

} // namespace

void loadGamepadMappings(const Environment& environment, std::ostream& messages) {
    // GLFW replaces an earlier mapping with a later one for the same GUID, so the order of these
    // lines lets the file win over the environment variable.
    for (const std::string& line : gatherMappingLines(environment(mappingEnvironmentVariable),
                                                      configDirectory(environment), messages))
        glfwUpdateGamepadMappings(line.c_str());
    padsChanged = true; // a pad already there may have a mapping now
}

void watchGamepads() {
    glfwSetJoystickCallback(joystickCallback);
    padsChanged = true;
}

std::optional<PadState> readGamepad() {
    if (padsChanged) choosePad();
    GLFWgamepadstate raw;
    if (chosenPad < 0 || !glfwGetGamepadState(chosenPad, &raw)) {
        // This frame gets no reading, and the flag makes the next call scan again instead of
        // asking for the lost id.
        if (chosenPad >= 0) padsChanged = true; // gone between two callbacks
        return std::nullopt;
    }
    PadState state;
    for (int i = 0; i < padAxisCount; ++i)
        state.axes[i] = raw.axes[i];
    for (int i = 0; i < padButtonCount; ++i)
        state.buttons[i] = raw.buttons[i] == GLFW_PRESS;
    return state;
}

} // namespace vantreval
