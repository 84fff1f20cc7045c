#pragma once

namespace vantreval {

// Does nothing. The import gate calls it so that the linker keeps
// assimp_assertion.cpp, which defines nothing else the game calls, in every
// program that imports.
void keepAssimpAssertionReplacement();

} // namespace vantreval
