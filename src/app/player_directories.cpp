#include "app/player_directories.h"

#include <cstdlib>

namespace vantreval {

std::filesystem::path playerDataDirectory() {
    // Only absolute paths count, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "vantreval";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home && home[0] == '/' ? home : "/tmp";
    return base / ".local" / "share" / "vantreval";
}

} // namespace vantreval
