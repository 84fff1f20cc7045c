/*
 * Holds the display mode to return to while the player decides, and lists the window sizes on
 * offer. A stored previous_ is what makes the countdown active: start sets it, and keep, revert or
 * a passed deadline clears it. Times are compared with the caller's clock, so every call must use
 * the same one.
 */
#include "app/options/display_confirm.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

void DisplayConfirm::start(const DisplayOptions& previous, double now, float seconds) {
    // A second change while asking still goes back to the first mode.
    if (!previous_) previous_ = previous;
    // The countdown restarts even on a second change: 15 seconds from a change at 10 end at 25.
    deadline_ = now + seconds;
}

int DisplayConfirm::secondsLeft(double now) const {
    if (!previous_) return 0;
    return std::max(0, static_cast<int>(std::ceil(deadline_ - now)));
}

std::optional<DisplayOptions> DisplayConfirm::expired(double now) {
    if (!previous_ || now < deadline_) return std::nullopt;
    return revert();
}

// Clears the stored mode as it returns it, so a second call gives none.
std::optional<DisplayOptions> DisplayConfirm::revert() {
    std::optional<DisplayOptions> previous = previous_;
    previous_.reset();
    return previous;
}

std::vector<WindowSize> windowSizesFitting(int screenWidth, int screenHeight, WindowSize current) {
    static const WindowSize common[] = {{800, 600},   {1024, 768},  {1280, 720},
                                        {1366, 768},  {1600, 900},  {1920, 1080},
                                        {2560, 1440}, {3840, 2160}};
    std::vector<WindowSize> sizes;
    for (const WindowSize& size : common) {
        const bool fits = screenWidth <= 0 || screenHeight <= 0 ||
                          (size.width <= screenWidth && size.height <= screenHeight);
        if (fits) sizes.push_back(size);
    }
    // The current size is listed even when it does not fit the screen.
    if (std::find(sizes.begin(), sizes.end(), current) == sizes.end()) sizes.push_back(current);
    std::sort(sizes.begin(), sizes.end(), [](const WindowSize& a, const WindowSize& b) {
        return a.width * a.height < b.width * b.height ||
               (a.width * a.height == b.width * b.height && a.width < b.width);
    });
    return sizes;
}

} // namespace vantreval
