#pragma once
// A recorded run on disk: every input record the game took (with its time
// step, so the simulation replays exactly), the run's events with their game
// times, and checkpoints of the player's state to catch a divergence. Pure
// bytes in and out; the file itself is replaced whole (see file_replace.h).
//
// Layout, little-endian:
//   header   "VTREPLAY", u16 format version, u16 flags (1: the demo played,
//            2: the camera kept out of walls, which steers the walk,
//            4: assisted, the boost was used; files from before it lack it),
//            u8 length + the game's version, u64 simulation hash, movement
//            settings (f32 mouse sensitivity, u8 invert mouse y, f32 stick
//            sensitivity, u8 invert stick y), f64 the run's time (0: not won),
//            then with flag 8 (a generated maze; without it, and in files from
//            before it, the original maze) u16 generator version, u8 size,
//            u64 seed, u64 hash of the maze's level as the generator made it
//   records  u32 count, each: u8 flags, f32 time step, then only what is
//            there (movement, turn, zoom, commands; see replay_file.cpp)
//   events   u32 count, each 28 bytes
//   checks   u32 count, each: u32 frame, f32 x 3 position, f32 x 3 velocity
//   footer   "VEND", u64 FNV-1a of every byte before the footer
#include "run/game_events.h"
#include "run/input_record.h"
#include "level/maze_choice.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantreval {

inline constexpr std::uint16_t replayFormatVersion = 1;
// The largest replay file read or written: over three hours of play at 250
// frames a second with the view turning in every frame (24 bytes a record).
inline constexpr std::uintmax_t largestReplayBytes = 64u << 20;
// A checkpoint is taken about this often, in game time.
inline constexpr double replayCheckpointSeconds = 1.0;

// The player's settings that change how a record moves the camera.
struct ReplayMovementSettings {
    float mouseSensitivity = 1.0f;
    bool invertMouseY = false;
    float stickSensitivity = 0.0f;
    bool invertStickY = false;
    bool operator==(const ReplayMovementSettings&) const = default;
};

struct ReplayHeader {
    std::string gameVersion; // at most 255 bytes
    // Fingerprint of what the simulation depends on: a replay plays only
    // where it matches (the caller feeds the level's files and constants).
    std::uint64_t simulationHash = 0;
    ReplayMovementSettings movement;
    bool demoPlayed = false; // never the player's run
    double runSeconds = 0.0; // the win's game time; 0 while not won
    // The camera was kept out of the walls: its view, and so the walk along
    // it, differs from the plain orbit's.
    bool cameraCollision = false;
    bool assisted = false; // the boost was used: never a record
    // The maze the run was played on, made again from this by whoever plays
    // or checks it; a generated maze's `mazeHash` is its level's as the
    // recording game made it (levelPlanHash), so a file naming another maze
    // than its run's is found out.
    level::MazeChoice maze = level::originalMaze();
    std::uint64_t mazeHash = 0;
};

// The player's state after frame `frame` (counting records from 0), exact.
struct ReplayCheckpoint {
    std::uint32_t frame = 0;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool operator==(const ReplayCheckpoint&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<InputRecord> records; // in the order taken, one a frame
    GameEvents events;
    std::vector<ReplayCheckpoint> checkpoints; // frames in increasing order
};

std::vector<std::byte> encodeReplay(const Replay& replay);

// The replay in `bytes`, or the one-line reason it cannot be read.
struct ReplayReading {
    std::optional<Replay> replay;
    std::string error; // "ends inside the records (record 12 of 300)"
};
ReplayReading decodeReplay(std::span<const std::byte> bytes);

// Replaces `path` whole through a temporary file beside it. False with the
// cause in `error` when it cannot.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error);
ReplayReading readReplayFile(const std::filesystem::path& path);

} // namespace vantreval
