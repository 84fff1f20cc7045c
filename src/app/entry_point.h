#pragma once

namespace vantreval {

// The whole program: start-up, main loop, shutdown. Returns the exit status.
int runGame(int argc, char** argv);

} // namespace vantreval
