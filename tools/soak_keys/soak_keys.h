#pragma once
// The keys the soak run presses at random, taken from the game's key table
// and named as xdotool names them: the walking keys, held and let go, and
// the keys of the commands that only change the picture and the HUD's
// figures (never the window, the pause, a panel, a file or the process).
#include "app/keys/key_table.h"

#include <string>
#include <vector>

namespace vantreval::soak {

struct SoakKeys {
    std::vector<std::string> walk;
    std::vector<std::string> toggles;
};

// Whether the soak may press `command`'s key at random.
bool pressedAtRandom(GameCommand command);

// X's name of a key ("w", "F1", "Up", "space"); "" for a key without one here.
std::string xKeyName(int glfwKey);

// `table`'s keyboard rows without modifiers, in its order, each key once.
// A key X has no name for here is left out and named in `skipped`.
SoakKeys soakKeys(const KeyTable& table, std::vector<std::string>* skipped = nullptr);

} // namespace vantreval::soak
