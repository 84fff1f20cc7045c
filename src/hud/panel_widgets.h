#pragma once
// Widgets the pause and options panels share, worked alike by the mouse, the
// keyboard and the pad: a button that Enter presses as Space does, and a
// slider that the arrows move as soon as it has the focus. Beside them, what
// lets a panel be drawn smaller where the room between the HUD's windows is
// short.
#include <imgui.h>

namespace vantreval {

// ImGui's keyboard navigation presses a button with Space only (Enter is its
// "type a value" key); players expect Enter too, and Keypad Enter.
bool panelButton(const char* label, const ImVec2& size = ImVec2(0.0f, 0.0f));

// A slider whose value Left and Right (or the d-pad) step by `step` while it
// has the focus, without Space first; Up and Down still move the focus.
// Returns whether the value changed.
bool panelSlider(const char* id, float& value, float low, float high, float step,
                 const char* format);

// The font scale of a panel that would fit at `wanted` times its full size:
// no larger than that, no smaller than 70 % of its size at interface scale 1
// (where even that does not fit), and a whole number of pixels of
// `baseFontSize` (at a fraction ImGui's window misses part of one in its
// height and shows a scroll bar for it).
float fittedFontScale(float wanted, float baseFontSize);

// A window's font scale set before its Begin, so that its title is drawn at
// it in this frame too (set inside, it would be from the next on).
void fontScaleFromTheStart(const char* title, float fit);

// The style's spaces shrunk along with a panel's text (`fit`: its font
// scale) while this lives. With `window`, also the window's own padding and
// the title's frame: then made before the window's Begin.
class PanelSpaces {
public:
    PanelSpaces(float fit, bool window);
    ~PanelSpaces() { ImGui::PopStyleVar(count_); }
    PanelSpaces(const PanelSpaces&) = delete;
    PanelSpaces& operator=(const PanelSpaces&) = delete;

private:
    int count_ = 0;
};

} // namespace vantreval
