#pragma once
// Records a run as it is played: every input record the game takes, the
// events a replay needs (keys, bridge, falls, goal, win) and a checkpoint of
// the player about every second of game time. Kept in memory; written only
// when the run is won, so a quit or a crash leaves no replay behind.
#include "app/game/replay_file.h"

#include <filesystem>
#include <iosfwd>

namespace vantreval {

inline constexpr const char* lastReplayName = "last.replay";
inline constexpr const char* bestReplayName = "best.replay";

class RunRecorder {
public:
    explicit RunRecorder(ReplayHeader header = {}) { replay_.header = std::move(header); }

    // The record the game took for the coming frame, after the session's changes.
    void takeRecord(const InputRecord& record) { replay_.records.push_back(record); }
    // After the frame's update: its events, the game time and the player's state.
    void afterFrame(const GameEvents& events, double gameSeconds, const glm::vec3& position,
                    const glm::vec3& velocity);

    const Replay& replay() const { return replay_; }
    // The run as won in `seconds`; `demoPlayed`: the demo steered some frame;
    // `assisted`: the boost was used.
    Replay won(double seconds, bool demoPlayed, bool assisted) const;

private:
    Replay replay_;
    double nextCheckpoint_ = replayCheckpointSeconds;
};

// Writes `run` as last.replay in `directory`; a failure is one line on `messages`.
void saveLastRun(const std::filesystem::path& directory, const Replay& run, std::ostream& messages);
// Writes `run`, a new best time of the player's, as best.replay in
// `directory`. False when it is not written: a failure (one line on
// `messages`) or a run the demo played in. Written before the best time, so
// that a failure keeps the old best time and the old best run together.
bool saveBestRun(const std::filesystem::path& directory, const Replay& run, std::ostream& messages);

// Removes the temporary files a quit or a crash left in `directory`.
void removeStaleReplayFiles(const std::filesystem::path& directory);

} // namespace vantreval
