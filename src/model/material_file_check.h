#pragma once
// Assimp 5.2's MTL reader writes through a null material when a file gives a
// texture map or certain values before its first "newmtl" (the write lands
// near address zero and ends the program). Exporters always name a material
// first, so a material file that does not is refused before Assimp reads it.
#include <span>
#include <string>

namespace vantreval {

// Why the bytes, a material (.mtl) file, must not reach the importer: empty
// when its first statement, after the comment and blank lines Assimp skips the
// same way, is "newmtl" (or when it holds no statement at all).
std::string materialFileHazard(std::span<const unsigned char> file);

} // namespace vantreval
