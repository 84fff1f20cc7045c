#pragma once
// Two kinds of FBX file make Assimp 5.2 end the program: objects linked in a
// loop (it follows the links recursively and overflows the stack) and a skin
// with two clusters on one bone (it frees that bone's record twice). This
// scanner reads only the links and the cluster ids, in ASCII or binary FBX,
// so such a file can be refused first.
#include <span>
#include <string>

namespace vantreval {

// Why the bytes, an FBX file, must not reach the importer; empty when they
// may (also for any other format and for files too broken to scan, which the
// importer refuses itself).
std::string fbxImporterHazard(std::span<const unsigned char> file);

} // namespace vantreval
