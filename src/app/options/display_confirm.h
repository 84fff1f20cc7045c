#pragma once
// "Keep this?" after a change of the display mode: unless the player keeps
// the new mode within the countdown, the previous one comes back by itself,
// so a mode the screen cannot show undoes itself.
#include "app/options/option_values.h"

#include <optional>
#include <vector>

namespace vantreval {

inline constexpr float displayConfirmSeconds = 15.0f;

class DisplayConfirm {
public:
    // The new mode was applied at `now`; `previous` is what comes back.
    void start(const DisplayOptions& previous, double now, float seconds = displayConfirmSeconds);
    bool asking() const { return previous_.has_value(); }
    // Whole seconds left, rounded up; 0 when not asking.
    int secondsLeft(double now) const;
    // The mode to go back to when the countdown ran out at `now` (it then
    // stops asking); none while it runs or when not asking.
    std::optional<DisplayOptions> expired(double now);
    // The player answered: keep (nothing to undo) or go back (the previous mode).
    void keep() { previous_.reset(); }
    std::optional<DisplayOptions> revert();

private:
    std::optional<DisplayOptions> previous_;
    double deadline_ = 0.0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The common window sizes that fit a screen of this size (all of them when it
// is unknown, 0), smallest first, with `current` among them.
std::vector<WindowSize> windowSizesFitting(int screenWidth, int screenHeight, WindowSize current);

} // namespace vantreval
