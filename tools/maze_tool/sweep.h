#pragma once
// Many seeds of every size, each checked and measured (see main.cpp).
#include <iosfwd>

namespace maze_tool {

// Reports on `out` (with `each`, a line for every seed); false when any seed gave no fair maze or
// no demo route.
bool sweep(int seeds, int jobs, bool each, std::ostream& out);

} // namespace maze_tool
