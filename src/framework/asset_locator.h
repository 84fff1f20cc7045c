#pragma once
// Turns a path relative to the asset tree ("assets/shaders/model.vert") into a
// full path by searching from the executable's directory upwards, up to the
// first directory that holds a marker: a CMakeLists.txt (the top of a source
// tree) or the install marker (beside an installed game).
#include <filesystem>
#include <string>
#include <vector>

namespace vantreval {

// The file an install puts beside the game so that its search looks there alone.
inline constexpr const char* installSearchMarker = "asset-search-stop";

// Every directory on the way up from `startDirectory` (inclusive) that holds
// `relativePath` as a readable file, nearest first; a pipe, a device or a
// link to nothing there counts too (its reader refuses it and says what it
// is), a directory does not. Pure file-system search, which opens nothing but
// regular files; the stop rules live in findAssetFile.
std::vector<std::string> findAssetCandidates(const std::filesystem::path& startDirectory,
                                             const std::string& relativePath);

// The lookup rule from a given start directory: "" when nothing is found, the
// single candidate, or (for two or more) the ambiguity report and a stop.
std::string resolveAssetPath(const std::filesystem::path& startDirectory,
                             const std::string& relativePath);

// Directory of the running executable, or empty when the system cannot say.
std::filesystem::path executableDirectory();

// Full path, or "" when no candidate exists. Stops the program on an ambiguous
// path or when the executable's own path is unavailable.
std::string findAssetFile(const std::string& relativePath);

// Like findAssetFile, but a missing file stops the program with its message.
std::string findTextureFile(const std::string& relativePath);
std::string findShaderFile(const std::string& relativePath);

} // namespace vantreval
