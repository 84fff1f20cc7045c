#pragma once
// Widgets the pause and options panels share, worked alike by the mouse, the
// keyboard and the pad: a button that Enter presses as Space does, and a
// slider that the arrows move as soon as it has the focus.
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

} // namespace vantreval
