#include "app/game_bindings.h"

#include <GLFW/glfw3.h>

namespace vantreval {

std::vector<Binding> defaultBindings() {
    const auto key = keyInput;
    const auto pad = padInput;
    // Walking is read from held keys; the stick walks on the pad. The
    // actions the key table has no pad row for take keys only, and the zoom
    // (the wheel on the mouse) pad buttons only.
    return {
        {"walk_forward", "Walk forward", {key(GLFW_KEY_W)}, false, true},
        {"walk_left", "Walk left", {key(GLFW_KEY_A)}, false, true},
        {"walk_back", "Walk back", {key(GLFW_KEY_S)}, false, true},
        {"walk_right", "Walk right", {key(GLFW_KEY_D)}, false, true},
        {"jump", "Jump", {key(GLFW_KEY_SPACE), pad(GLFW_GAMEPAD_BUTTON_A)}},
        {"pause", "Pause", {key(GLFW_KEY_F3), key(GLFW_KEY_PAUSE), pad(GLFW_GAMEPAD_BUTTON_START)}},
        {"show_controls", "Show the controls", {key(GLFW_KEY_F4), pad(GLFW_GAMEPAD_BUTTON_BACK)}},
        {"options", "Options", {key(GLFW_KEY_F10)}, false, true},
        {"fullscreen", "Full screen", {key(GLFW_KEY_F11)}, false, true},
        {"screenshot", "Screenshot", {key(GLFW_KEY_F12)}, false, true},
        {"toggle_hud", "Show or hide the HUD", {key(GLFW_KEY_H)}, false, true},
        {"mute", "Mute or unmute", {key(GLFW_KEY_M)}, false, true},
        {"exposure_up", "Exposure up", {key(GLFW_KEY_UP)}, false, true},
        {"exposure_down", "Exposure down", {key(GLFW_KEY_DOWN)}, false, true},
        {"ghost", "Best run's ghost", {key(GLFW_KEY_F7)}, false, true},
        {"boost", "Boost", {key(GLFW_KEY_F6)}, false, true},
        {"wireframe", "Wireframe", {key(GLFW_KEY_F1)}, false, true},
        {"culling", "Back-face culling", {key(GLFW_KEY_F2)}, false, true},
        {"normals", "Normals", {key(GLFW_KEY_N)}, false, true},
        {"texcoords", "Texture coordinates", {key(GLFW_KEY_T)}, false, true},
        {"gamma", "Gamma", {key(GLFW_KEY_G)}, false, true},
        {"hdr", "HDR", {key(GLFW_KEY_R)}, false, true},
        {"bloom", "Bloom", {key(GLFW_KEY_B)}, false, true},
        {"material_preview", "Material preview", {key(GLFW_KEY_P)}, false, true},
        {"health_down", "Health down", {key(GLFW_KEY_J)}, false, true},
        {"health_up", "Health up", {key(GLFW_KEY_K)}, false, true},
        {"zoom_in", "Camera nearer", {pad(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER)}, false, false, true},
        {"zoom_out", "Camera farther", {pad(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER)}, false, false, true},
        {"quit", "Quit", {key(GLFW_KEY_ESCAPE)}, true, true},
    };
}

} // namespace vantreval
