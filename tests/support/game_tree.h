#pragma once
// The real executable, copied into a scratch tree of its own (a CMakeLists.txt
// marker on top, the program in bin/, the asset tree linked in), for tests
// that run the game as a player would.
#include "support/frame_capture.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <string>

namespace vantreval::testing {

struct GameTree {
    GameTree();

    // The three settings files: `window` and `quality` as given (small ones
    // keep a software rasteriser quick), the camera file empty.
    void writeSettings(const std::string& window, const std::string& quality) const;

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
