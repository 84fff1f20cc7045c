#pragma once
// The frames, from the first record to the end: input taken right after each
// poll, the frame drawn, heard and maybe saved as a screenshot, the swap, the
// frame cap's wait; a minimised window draws nothing and plays no game time.
#include "app/entry_point.h"

namespace vantreval {

class FrameSource;
class Game;
class ShellServices;

// `crashAfterFirstFrame`: the crash report's test.
void runMainLoop(ShellServices& shell, Game& game, FrameSource& source, const GameHooks& hooks,
                 bool crashAfterFirstFrame);

} // namespace vantreval
