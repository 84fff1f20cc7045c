#pragma once
// The one way the game reads a player's file or an asset: only a regular
// file, only up to the size its kind can have, and never blocking. A
// directory, a pipe, a device, a socket or a link to nothing in its place is
// described in a few words, so the caller can say so on one line and go on
// as if the file were missing; a size is checked before a byte is read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vantreval {

// The largest file of each kind the game reads; anything larger is refused
// by its size alone.
inline constexpr std::uintmax_t largestSettingsFileBytes = 1u << 20;
inline constexpr std::uintmax_t largestMarkerFileBytes = 4096;

struct FileReading {
    enum class Outcome {
        read,    // `bytes` holds the whole file
        missing, // nothing at the path (a link to nothing is not missing)
        refused, // `problem` says why: "is a directory, not a file"
    };
    Outcome outcome = Outcome::missing;
    std::string bytes;
    std::string problem;

    bool read() const { return outcome == Outcome::read; }
    bool refused() const { return outcome == Outcome::refused; }
};

// Reads the file at `path` whole when it is a regular file (or a link to one)
// of at most `largestBytes` bytes. `kind` names the file in the size refusal:
// "is 1073741824 bytes, more than <kind> can be (at most 67108864)".
FileReading readRegularFile(const std::filesystem::path& path, std::uintmax_t largestBytes,
                            const std::string& kind);

// For a folder the game writes into: empty when `path` is a folder or
// missing, else what it is ("is a file, not a folder").
std::string irregularFolderProblem(const std::filesystem::path& path);

} // namespace vantreval
