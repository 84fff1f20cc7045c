/*
 * Replays the player's stored best run beside the current game, as a ghost. loadBestRunGhost
 * accepts the file only if it is an unassisted player's run, matches the recorded best time and
 * the maze, and is not refused by replayRefusal. advanceTo then simulates the run step by step and
 * stores each frame in track_. A run that turns out to diverge ends the ghost for good.
 */
#include "app/game/best_run_ghost.h"

#include "run/simulation_hash.h"
#include "framework/asset_locator.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

namespace vantreval {

// The follower is built from the member replay_, as the parameter has been moved from by then;
// replay_ must therefore be declared before follower_.
BestRunGhost::BestRunGhost(Replay replay, HeadlessLevel level, std::string name,
                           std::shared_ptr<const level::LevelPlan> plan)
    : replay_(std::move(replay)), name_(std::move(name)),
      follower_(std::make_unique<ReplayFollower>(replay_, std::move(level), std::move(plan))) {}

// Simulates until the run is more than lookAhead past gameSeconds or has ended, so one call may
// take several steps or none. Once false, the result stays false.
bool BestRunGhost::advanceTo(double gameSeconds, std::ostream& messages) {
    if (diverged_) return false;
    const auto behind = [&] {
        return !follower_->done() && follower_->check().gameSeconds <= gameSeconds + lookAhead;
    };
    // Also returns here on calls after the run has ended, so the divergence check below is made
    // once.
    if (!behind()) return true;
    while (behind()) {
        const SimulatedFrame f = follower_->step();
        track_.add(f.gameSeconds, {f.position, f.viewDirection, f.walking});
    }
    if (!follower_->done()) return true;
    // The comparison waits for the last frame, so a diverging run may already have filled the
    // track.
    if (const auto frame = replayDivergence(replay_, follower_->check())) {
        messages << name_ << " diverges at frame " << *frame << "; no ghost." << std::endl;
        diverged_ = true;
        return false;
    }
    return true;
}

std::unique_ptr<BestRunGhost> loadBestRunGhost(const std::filesystem::path& file,
                                               std::optional<float> bestTime,
                                               std::ostream& messages,
                                               const MazeLevel& maze) {
    // Not followed: a link to nothing is worth a line, not silence.
    std::error_code ignored;
    // No file at all is the ordinary case before a best run exists, and gives no message.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return nullptr;
    const std::string name = "The best run " + file.string();
    ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        messages << name << " " << reading.error << "; no ghost." << std::endl;
        return nullptr;
    }
    // Refers into reading, so it must not be used once the replay is moved out at the end.
    const Replay& replay = *reading.replay;
    if (replay.header.demoPlayed || replay.header.assisted) {
        messages << name << (replay.header.demoPlayed ? " is the demo's" : " is an assisted run's")
                 << "; no ghost." << std::endl;
        return nullptr;
    }
    // The records keep the time to the millisecond.
    if (!bestTime || std::fabs(replay.header.runSeconds - static_cast<double>(*bestTime)) > 0.001) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", replay.header.runSeconds);
        messages << name << " is a run of " << seconds
                 << " s, not the best time in the records; no ghost." << std::endl;
        return nullptr;
    }
    // Only a run of this very maze races on it.
    const std::string key = level::mazeKey(replay.header.maze);
    // For a generated maze an equal key is not enough: the plan built now must also hash to the
    // one recorded.
    if (key != level::mazeKey(maze.choice) ||
        (maze.choice.generated() && replay.header.mazeHash != levelPlanHash(*maze.plan))) {
        messages << name << " is a run of another maze (" << key << "); no ghost." << std::endl;
        return nullptr;
    }
    if (const std::string refusal =
            replayRefusal(replay.header, simulationHash(*maze.plan, findAssetFile));
        !refusal.empty()) {
        messages << name << " " << refusal << "; no ghost." << std::endl;
        return nullptr;
    }
    std::string error;
    std::optional<HeadlessLevel> level = buildRunLevel(*maze.plan, findAssetFile, error);
    if (!level) {
        messages << "No ghost: " << error << "." << std::endl;
        return nullptr;
    }
    return std::make_unique<BestRunGhost>(std::move(*reading.replay), std::move(*level), name,
                                          maze.plan);
}

} // namespace vantreval
