#pragma once

namespace vantreval {

// Ends the program after a fatal message: flushes the console, waits for one
// character on standard input (so a console window stays readable) and exits
// with status 1. A closed standard input counts as that character.
[[noreturn]] void stopProgram();

} // namespace vantreval
