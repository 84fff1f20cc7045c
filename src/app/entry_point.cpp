#include "app/entry_point.h"

namespace vantreval {

int runGame(int, char**) { return 0; }

} // namespace vantreval
