#pragma once
// Assimp 5.2 follows the links between an FBX file's objects recursively and
// never checks for a loop, so a file whose nodes link back to themselves
// overflows the stack and ends the program. This scanner reads only those
// links, in ASCII or binary FBX, so such a file can be refused first.
#include <span>
#include <string>

namespace vantreval {

// True when the bytes are an FBX file whose object links form a loop. Any
// other bytes (another format, a file too broken to scan) answer false and
// are left to the importer.
bool fbxLinksLoop(std::span<const unsigned char> file);

// Reads the file at `path` and returns why it must not reach the importer, or
// an empty string (also when the file cannot be read: the importer says why).
std::string refuseModelFile(const std::string& path);

} // namespace vantreval
