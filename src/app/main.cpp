#include "app/entry_point.h"
#include "framework/crash_handler.h"
#include "framework/user_directories.h"

#include <iostream>

int main(int argc, char** argv) {
    // First, so that the report can quote everything the game prints.
    vantreval::installCrashHandler(vantreval::stateDirectory(), std::cout);
    return vantreval::runGame(argc, argv);
}
