/*
 * Judges the game's progress from grabbed pictures alone. A key press grabs the window, types,
 * then compares new grabs both with that first picture, for the effect, and with the one before,
 * for stillness. The waits return nothing, whether the picture settled or the time ran out.
 */
#include "support/window_keys.h"

#include "support/game_tree.h"
#include "support/x11_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vantreval::testing {

using namespace std::chrono_literals;

std::size_t changedPixels(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.rgb.size(), b.rgb.size()) / 3;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        int difference = 0;
        // Summed over the three channels: 8 in each makes 24 and does not count, 25 does.
        for (std::size_t c = 0; c < 3; ++c)
            difference += std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
        changed += difference > 24;
    }
    return changed;
}

void waitUntilDrawn(const std::string& window, const Frame& before) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Frame last = before;
    bool changed = false;
    int still = 0;
    while (Clock::now() - start < 30s) {
        std::this_thread::sleep_for(150ms);
        const Frame now = grabWindow(window);
        if (now.rgb.empty()) return; // closed
        changed = changed || changedPixels(before, now) > smallChange;
        // One larger change starts the count again; three still grabs in a row are needed.
        still = changedPixels(last, now) <= smallChange ? still + 1 : 0;
        last = now;
        // Changed and the same for half a second; or no change in 4 s.
        if (still >= 3 && (changed || Clock::now() - start > 4s)) return;
    }
}

void press(const std::string& window, const std::string& key) {
    // Grabbed before typing, or a quick effect would already be in it.
    const Frame before = grabWindow(window);
    typeKeys(window, key);
    waitUntilDrawn(window, before);
}

void waitForTheLevel(const std::string& window) {
    // Two drawn grabs in a row; gives up after 120 tries, a minute of sleeping.
    for (int tries = 0, drawn = 0; tries < 120 && drawn < 2; ++tries) {
        std::this_thread::sleep_for(500ms);
        drawn = colourCount(grabWindow(window)) > 100 ? drawn + 1 : 0;
    }
}

} // namespace vantreval::testing
