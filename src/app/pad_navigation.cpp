/*
 * Turns a pad reading into the panels' moves: each button the key table binds to a panel move sets
 * that move's flag.
 */
#include "app/pad_navigation.h"

#include "app/pad/stick_response.h"

namespace vantreval {
namespace {

// In the order of PanelMove.
constexpr bool PadNavigation::*fields[] = {
    &PadNavigation::activate, &PadNavigation::cancel, &PadNavigation::menu,
    &PadNavigation::input,    &PadNavigation::up,     &PadNavigation::down,
    &PadNavigation::left,     &PadNavigation::right,
};

} // namespace

PadNavigation padNavigation(const std::optional<PadState>& pad, const KeyTable& table) {
    if (!pad) return {};
    PadNavigation nav;
    nav.present = true;
    for (const KeyBinding& row : table) {
        const PanelMove* move = std::get_if<PanelMove>(&row.action);
        const int code = row.input.code;
        // Trigger codes start at padButtonCount, so they are skipped here: `buttons` has no entry
        // for them.
        if (!move || row.input.device != DeviceKind::pad || code < 0 || code >= padButtonCount)
            continue;
        bool& field = nav.*fields[static_cast<std::size_t>(*move)];
        // Several buttons may share a move; a released one must not clear what another set.
        field = field || pad->buttons[static_cast<std::size_t>(code)];
    }
    // The default dead zone applies here, and y stays positive downwards.
    const glm::vec2 stick =
        applyDeadZone({pad->axis(PadAxis::leftX), pad->axis(PadAxis::leftY)}, DeadZone{});
    nav.stickX = stick.x;
    nav.stickY = stick.y;
    return nav;
}

} // namespace vantreval
