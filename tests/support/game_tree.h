#pragma once
// The real executable, copied into a scratch tree of its own (a CMakeLists.txt
// marker on top, the program in bin/, the asset tree linked in), for tests
// that run the game as a player would.
#include "support/child_process.h"
#include "support/frame_capture.h"
#include "support/temp_tree.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantreval::testing {

struct GameTree {
    GameTree();

    // The three settings files: `window` and `quality` as given (small ones
    // keep a software rasteriser quick), the camera file empty.
    void writeSettings(const std::string& window, const std::string& quality) const;

    // Runs the game with `environment` ("NAME=value") laid over this
    // process's; once its window is up, `whileShown` sees the window's id,
    // `shownFor` passes and Escape is pressed.
    ChildResult playAndEscape(const std::vector<std::string>& arguments = {},
                              std::chrono::seconds shownFor = std::chrono::seconds(0),
                              const std::vector<std::string>& environment = {},
                              const std::function<void(const std::string& id)>& whileShown = {},
                              std::chrono::seconds timeout = std::chrono::seconds(120)) const;

    TempTree tree;
    std::filesystem::path game = tree.path() / "bin" / "vantreval";
};

// The game's window, found by process id (tests may run side by side in one
// display); empty when it does not appear within 30 seconds.
std::string windowIdOfGame(int pid);

// How many different colours a frame holds: a drawn level has hundreds, a
// cleared screen one.
std::size_t colourCount(const Frame& frame);

} // namespace vantreval::testing
