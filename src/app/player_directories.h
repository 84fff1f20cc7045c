#pragma once
// Where the player's own files go: $XDG_DATA_HOME/vantreval, or
// ~/.local/share/vantreval. Made when something is first written there.
#include <filesystem>

namespace vantreval {

std::filesystem::path playerDataDirectory();

} // namespace vantreval
