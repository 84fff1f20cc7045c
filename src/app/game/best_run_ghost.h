#pragma once
// The ghost of the best run: its replay simulated again without a window, in
// a World of its own beside the player's, as the race goes, a little ahead of
// the game's time, every frame's place, facing and walking kept. Nothing of it waits at the start: a three-minute
// run costs a few hundredths of a millisecond a frame instead of a third of
// a second before the first picture.
#include "app/game/ghost_track.h"
#include "run/headless_level.h"
#include "app/game/replay_check.h"
#include "app/game/replay_file.h"
#include "run/maze_level.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace vantreval {

class BestRunGhost {
public:
    // `replay`, found fit to race, in `level` (built from `plan`); `name` for its one line.
    BestRunGhost(Replay replay, HeadlessLevel level, std::string name,
                 std::shared_ptr<const level::LevelPlan> plan = level::shippedLevelShared());
    BestRunGhost(const BestRunGhost&) = delete;
    BestRunGhost& operator=(const BestRunGhost&) = delete;

    // The run simulated up to a little past `gameSeconds` of it, its
    // checkpoints compared as they come. False, after one line on `messages`, once the run has
    // diverged from its recording: no ghost from then on.
    bool advanceTo(double gameSeconds, std::ostream& messages);
    // What has been simulated so far.
    const GhostTrack& track() const { return track_; }

    // How far ahead of the asked time the simulation runs: the next frame
    // for the pose in between is always there.
    static constexpr double lookAhead = 0.25;

private:
    Replay replay_;
    std::string name_;
    std::unique_ptr<ReplayFollower> follower_;
    GhostTrack track_;
    bool diverged_ = false;
};

// The ghost of the run in `file` on `maze`; nothing, quietly, when there is
// no file, and nothing after one line on `messages` when it cannot be raced
// (damaged, a run of another maze or another level, the demo's, or not the
// run of `bestTime`, the records' best time: the two were not written
// together). A divergence shows as the race goes (advanceTo).
std::unique_ptr<BestRunGhost> loadBestRunGhost(const std::filesystem::path& file,
                                               std::optional<float> bestTime,
                                               std::ostream& messages,
                                               const MazeLevel& maze = {});

} // namespace vantreval
