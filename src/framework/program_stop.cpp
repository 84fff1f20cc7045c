#include "framework/program_stop.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vantreval {

void stopProgram() {
    std::cout.flush();
    std::cerr.flush();
    (void)std::getchar(); // returns EOF at once when standard input is closed
    std::exit(1);
}

} // namespace vantreval
