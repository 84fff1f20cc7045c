#include "app/game_bindings.h"

#include "framework/translation.h"

#include <GLFW/glfw3.h>

namespace vantreval {

std::vector<Binding> defaultBindings() {
    const auto key = keyInput;
    const auto pad = padInput;
    // Walking is read from held keys; the stick walks on the pad. The
    // actions the key table has no pad row for take keys only, and the zoom
    // (the wheel on the mouse) pad buttons only.
    return {
        {"walk_forward", N_("Walk forward"), {key(GLFW_KEY_W)}, false, true},
        {"walk_left", N_("Walk left"), {key(GLFW_KEY_A)}, false, true},
        {"walk_back", N_("Walk back"), {key(GLFW_KEY_S)}, false, true},
        {"walk_right", N_("Walk right"), {key(GLFW_KEY_D)}, false, true},
        {"jump", N_("Jump"), {key(GLFW_KEY_SPACE), pad(GLFW_GAMEPAD_BUTTON_A)}},
        {"pause", N_("Pause"), {key(GLFW_KEY_F3), key(GLFW_KEY_PAUSE), pad(GLFW_GAMEPAD_BUTTON_START)}},
        {"show_controls", N_("Show the controls"), {key(GLFW_KEY_F4), pad(GLFW_GAMEPAD_BUTTON_BACK)}},
        {"options", N_("Options"), {key(GLFW_KEY_F10)}, false, true},
        {"fullscreen", N_("Full screen"), {key(GLFW_KEY_F11)}, false, true},
        {"screenshot", N_("Screenshot"), {key(GLFW_KEY_F12)}, false, true},
        {"toggle_hud", N_("Show or hide the HUD"), {key(GLFW_KEY_H)}, false, true},
        {"mute", N_("Mute or unmute"), {key(GLFW_KEY_M)}, false, true},
        {"exposure_up", N_("Exposure up"), {key(GLFW_KEY_UP)}, false, true},
        {"exposure_down", N_("Exposure down"), {key(GLFW_KEY_DOWN)}, false, true},
        {"ghost", N_("Best run's ghost"), {key(GLFW_KEY_F7)}, false, true},
        {"boost", N_("Boost"), {key(GLFW_KEY_F6)}, false, true},
        {"wireframe", N_("Wireframe"), {key(GLFW_KEY_F1)}, false, true},
        {"culling", N_("Back-face culling"), {key(GLFW_KEY_F2)}, false, true},
        {"normals", N_("Normals"), {key(GLFW_KEY_N)}, false, true},
        {"texcoords", N_("Texture coordinates"), {key(GLFW_KEY_T)}, false, true},
        {"gamma", N_("Gamma"), {key(GLFW_KEY_G)}, false, true},
        {"hdr", N_("HDR"), {key(GLFW_KEY_R)}, false, true},
        {"bloom", N_("Bloom"), {key(GLFW_KEY_B)}, false, true},
        {"material_preview", N_("Material preview"), {key(GLFW_KEY_P)}, false, true},
        {"health_down", N_("Health down"), {key(GLFW_KEY_J)}, false, true},
        {"health_up", N_("Health up"), {key(GLFW_KEY_K)}, false, true},
        {"zoom_in", N_("Camera nearer"), {pad(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER)}, false, false, true},
        {"zoom_out", N_("Camera farther"), {pad(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER)}, false, false, true},
        {"quit", N_("Quit"), {key(GLFW_KEY_ESCAPE)}, true, true},
    };
}

} // namespace vantreval
