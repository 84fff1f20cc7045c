#pragma once
// One reading of a gamepad as plain data: the axes and buttons in the order
// and ranges the windowing library's gamepad state uses (sticks -1..1 with y
// down, triggers -1 at rest to 1 pulled), so the pad's rules run without a
// device.
#include <array>

namespace vantreval {

enum class PadButton {
    a,
    b,
    x,
    y,
    leftShoulder,
    rightShoulder,
    back,
    start,
    guide,
    leftThumb,
    rightThumb,
    dpadUp,
    dpadRight,
    dpadDown,
    dpadLeft,
};
inline constexpr int padButtonCount = 15;

enum class PadAxis { leftX, leftY, rightX, rightY, leftTrigger, rightTrigger };
inline constexpr int padAxisCount = 6;

struct PadState {
    std::array<float, padAxisCount> axes{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};
    std::array<bool, padButtonCount> buttons{};

    float axis(PadAxis which) const { return axes[static_cast<int>(which)]; }
    bool button(PadButton which) const { return buttons[static_cast<int>(which)]; }
    void setAxis(PadAxis which, float value) { axes[static_cast<int>(which)] = value; }
    void setButton(PadButton which, bool down) { buttons[static_cast<int>(which)] = down; }
};

} // namespace vantreval
