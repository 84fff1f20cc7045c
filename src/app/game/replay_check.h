#pragma once
// A recorded run simulated again from its records alone, without a window
// or GL: the same level, the same steps in the same order as the game's
// frame, each checkpoint compared bit for bit.
#include "run/headless_level.h"
#include "app/game/replay_file.h"
#include "run/maze_level.h"
#include "run/world.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace vantreval {

// The player after a simulated frame, for those who follow the run (the ghost).
struct SimulatedFrame {
    std::uint32_t frame = 0;
    double gameSeconds = 0.0;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 viewDirection{0.0f, 0.0f, -1.0f};
    bool walking = false;
};

struct ReplayCheck {
    std::uint32_t frames = 0; // records simulated
    std::size_t checkpointsMatched = 0;
    std::optional<std::uint32_t> divergedAt; // the frame of the first checkpoint that differs
    std::optional<double> wonAt;             // game seconds of the simulated win
    double gameSeconds = 0.0;                // at the last frame simulated
    bool assisted = false; // the boost moved the adventurer in some frame
};

// `replay` simulated a record at a time in a World of its own on `level`
// (fresh, as built from `plan`), each checkpoint compared as its frame comes;
// it stops at the first that differs. `replay` must outlive it.
class ReplayFollower {
public:
    ReplayFollower(const Replay& replay, HeadlessLevel level,
                   std::shared_ptr<const level::LevelPlan> plan = level::shippedLevelShared());

    // Every record simulated, or a checkpoint missed.
    bool done() const;
    // The next record's frame.
    SimulatedFrame step();
    const ReplayCheck& check() const { return check_; }
    // The run as simulated so far, and what happened in its last frame.
    const World& world() const { return world_; }
    const GameEvents& events() const { return events_; }

private:
    const Replay& replay_;
    World world_;
    GameEvents events_;
    ReplayCheck check_;
    std::size_t checkpoint_ = 0;
};

// Simulates every record of `replay` in `level` (fresh, as built from
// `plan`), stopping at the first checkpoint that differs; `onFrame` sees
// each frame.
ReplayCheck simulateReplay(const Replay& replay, HeadlessLevel level,
                           const std::function<void(const SimulatedFrame&)>& onFrame = {},
                           std::shared_ptr<const level::LevelPlan> plan = level::shippedLevelShared());

// The player is where the checkpoint says, to the bit (so -0 is not 0).
bool checkpointMatches(const ReplayCheckpoint& checkpoint, const glm::vec3& position,
                       const glm::vec3& velocity);

// The simulated run ended as recorded: won at the recorded game time to the
// bit, or not won when the recording was not.
bool sameRunEnd(const ReplayHeader& header, std::optional<double> wonAt);

// Whether the check agrees with the recording: every checkpoint matched and
// the win came at the recorded time. The frame to name when not.
std::optional<std::uint32_t> replayDivergence(const Replay& replay, const ReplayCheck& check);

// Why this game cannot play `replay` ("was recorded with another level ..."),
// or empty when it can.
std::string replayRefusal(const ReplayHeader& header, std::uint64_t simulationHash);

// The maze `header` names, made again, when this game can play the run on
// it. Otherwise the status (2: it cannot be played here, the generator of
// another version or another movement; 1: the file names another maze than
// the one its run was played on) and what follows "The replay FILE " on the
// one line that says so.
struct ReplayMaze {
    std::optional<MazeLevel> maze;
    int status = 0;
    std::string problem;
};
ReplayMaze replayMaze(const ReplayHeader& header);

// After "The replay diverges at frame N": the line naming the recording's
// game version and `thisVersion` when they differ (the walk's code may have
// changed with no level file or constant), or empty.
std::string replayVersionNote(const ReplayHeader& header, const std::string& thisVersion);

// "Replay: won in 1:23.45 (83.451667 s of game time)": the verifier's and
// the playback's line, so the two can be compared.
std::string replayTimeLine(std::optional<double> wonAt);

// `--verify-replay FILE`: prints the run's time and the verdict on `out`
// and returns the exit status: 0 all matched, 1 a divergence, 2 a file that
// cannot be read or is refused.
int verifyReplayFile(const std::filesystem::path& file, std::ostream& out);

} // namespace vantreval
