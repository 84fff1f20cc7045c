#include "app/game_bindings.h"

#include "app/keys/bound_key_table.h"
#include "app/keys/key_table.h"
#include "framework/translation.h"

namespace vantreval {
namespace {

// What the options panel lists: the name saved in [keys], the panel's words
// and the action of the key table it rebinds. The keys and pad buttons
// themselves are the table's.
struct Rebindable {
    const char* action;
    const char* label;
    Action does;
    bool fixed = false;
};

} // namespace

std::vector<Binding> defaultBindings() {
    using C = GameCommand;
    static const Rebindable actions[] = {
        {"walk_forward", N_("Walk forward"), Control::walkForward},
        {"walk_left", N_("Walk left"), Control::walkLeft},
        {"walk_back", N_("Walk back"), Control::walkBack},
        {"walk_right", N_("Walk right"), Control::walkRight},
        {"jump", N_("Jump"), Control::jump},
        {"walk_toggle", N_("Keep walking"), Control::walkToggle},
        {"pause", N_("Pause"), C::togglePause},
        {"show_controls", N_("Show the controls"), C::showControls},
        {"options", N_("Options"), C::openOptions},
        {"mazes", N_("Mazes"), C::openMazes},
        {"maze_again", N_("This maze again"), C::playMazeAgain},
        {"fullscreen", N_("Full screen"), C::toggleFullscreen},
        {"screenshot", N_("Screenshot"), C::screenshot},
        {"toggle_hud", N_("Show or hide the HUD"), C::toggleHud},
        {"mute", N_("Mute or unmute"), C::toggleMute},
        {"exposure_up", N_("Exposure up"), C::exposureUp},
        {"exposure_down", N_("Exposure down"), C::exposureDown},
        {"ghost", N_("Best run's ghost"), C::toggleGhost},
        {"boost", N_("Boost"), C::toggleBoost},
        {"wireframe", N_("Wireframe"), C::toggleWireframe},
        {"culling", N_("Back-face culling"), C::toggleCulling},
        {"normals", N_("Normals"), C::toggleNormals},
        {"texcoords", N_("Texture coordinates"), C::toggleTexcoords},
        {"gamma", N_("Gamma"), C::toggleGamma},
        {"hdr", N_("HDR"), C::toggleHdr},
        {"bloom", N_("Bloom"), C::toggleBloom},
        {"material_preview", N_("Material preview"), C::togglePbrPreview},
        {"health_down", N_("Health down"), C::healthDown},
        {"health_up", N_("Health up"), C::healthUp},
        {"zoom_in", N_("Camera nearer"), Control::zoomIn},
        {"zoom_out", N_("Camera farther"), Control::zoomOut},
        {"quit", N_("Quit"), C::quit, true},
    };
    // An action takes keys only when the shipped table gives it no pad button
    // (walking is the stick's on the pad), and pad buttons only when it gives
    // it no key (the zoom is the mouse wheel's on the keyboard).
    std::vector<Binding> bindings;
    for (const Rebindable& a : actions) {
        Binding binding{a.action, a.label, rebindableInputs(defaultKeyTable(), a.does), a.fixed};
        bool key = false, pad = false;
        for (const BoundInput& input : binding.inputs)
            (input.kind == BoundInput::Kind::key ? key : pad) = true;
        binding.keysOnly = !pad;
        binding.padOnly = !key;
        bindings.push_back(std::move(binding));
    }
    return bindings;
}

} // namespace vantreval
