/*
 * Plays a recorded run again through the simulation and decides whether it comes out the same.
 * verifyReplayFile reads the file, lets replayMaze settle which maze it belongs to, builds the
 * level and has simulateReplay step a ReplayFollower through the records; replayDivergence then
 * judges the outcome. The follower gathers its findings in one ReplayCheck, whose frame count is
 * also the index of the next record.
 */
#include "app/game/replay_check.h"

#include "run/simulation_hash.h"
#include "run/split_times.h"
#include "framework/asset_locator.h"

#include <bit>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace vantreval {
namespace {

// Compares bits, not values: 0.0 and -0.0 differ here, and a NaN equals one with the same bits.
// Even the smallest drift therefore counts.
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

ReplayFollower::ReplayFollower(const Replay& replay, HeadlessLevel level,
                               std::shared_ptr<const level::LevelPlan> plan)
    : replay_(replay), world_(std::move(plan), std::move(level), replay.header.cameraCollision) {}

bool ReplayFollower::done() const {
    // A failed checkpoint ends the run early, so the frame count can stay below the number of
    // records.
    return check_.divergedAt || check_.frames >= replay_.records.size();
}

SimulatedFrame ReplayFollower::step() {
    // The index is not checked here: call `step` only while `done` is false.
    const InputRecord& record = replay_.records[check_.frames];
    events_.clear();
    world_.step(record, events_);
    // The frame gets its number before the count goes up, so the first one is 0, and checkpoints
    // are compared by that number.
    const SimulatedFrame frame{check_.frames,          world_.session().clock().gameSeconds,
                               world_.playerPosition(), world_.playerVelocity(),
                               world_.motion().viewDirection(), record.walking()};
    ++check_.frames;
    check_.gameSeconds = frame.gameSeconds;
    // Only the first win is kept; the session may go on reporting it in later frames.
    if (const auto win = world_.session().win(); win && !check_.wonAt) check_.wonAt = win->seconds;
    check_.assisted = check_.assisted || world_.session().assisted();
    // Checkpoints are taken in the order of the file, at most one a frame. The index moves on only
    // after a match, and a mismatch marks this frame as the divergence.
    if (checkpoint_ < replay_.checkpoints.size() &&
        replay_.checkpoints[checkpoint_].frame == frame.frame) {
        if (checkpointMatches(replay_.checkpoints[checkpoint_], frame.position, frame.velocity)) {
            ++check_.checkpointsMatched;
            ++checkpoint_;
        } else {
            check_.divergedAt = frame.frame;
        }
    }
    return frame;
}

ReplayCheck simulateReplay(const Replay& replay, HeadlessLevel level,
                           const std::function<void(const SimulatedFrame&)>& onFrame,
                           std::shared_ptr<const level::LevelPlan> plan) {
    ReplayFollower follower(replay, std::move(level), std::move(plan));
    while (!follower.done()) {
        const SimulatedFrame frame = follower.step();
        if (onFrame) onFrame(frame);
    }
    return follower.check();
}

bool checkpointMatches(const ReplayCheckpoint& checkpoint, const glm::vec3& position,
                       const glm::vec3& velocity) {
    return sameBits(checkpoint.position, position) && sameBits(checkpoint.velocity, velocity);
}

bool sameRunEnd(const ReplayHeader& header, std::optional<double> wonAt) {
    // A header time of 0 stands for a run that was not won, and then no win may appear. Otherwise
    // the win's time must be equal exactly, with no tolerance.
    return header.runSeconds == 0.0 ? !wonAt : wonAt && *wonAt == header.runSeconds;
}

std::optional<std::uint32_t> replayDivergence(const Replay& replay, const ReplayCheck& check) {
    if (check.divergedAt) return check.divergedAt;
    if (sameRunEnd(replay.header, check.wonAt)) return std::nullopt;
    // A wrong end has no checkpoint to point at, so the last simulated frame is named: 599 after
    // 600 frames, and 0 when there were none.
    return check.frames == 0 ? 0 : check.frames - 1;
}

std::string replayRefusal(const ReplayHeader& header, std::uint64_t hash) {
    if (header.simulationHash == hash) return {};
    // The text has no subject and no full stop; replayMaze puts "it" before it and
    // verifyReplayFile ends the sentence.
    return "was recorded with another level or another version of the movement (game " +
           (header.gameVersion.empty() ? std::string("unknown") : header.gameVersion) +
           ", simulation " + hex(header.simulationHash) + "; this game's is " + hex(hash) + ")";
}

// The checks go from cheap to costly, and each relies on the one before: the generator's version,
// then making the maze, then its hash, then the simulation's hash. Status 2 means the replay
// cannot be played here, 1 that the file contradicts itself.
ReplayMaze replayMaze(const ReplayHeader& header) {
    const level::MazeChoice& named = header.maze;
    if (named.generated() && named.generatorVersion != level::mazeGeneratorVersion)
        return {std::nullopt, 2,
                "cannot be played: it was recorded on a maze of generator " +
                    std::to_string(named.generatorVersion) + "; this game's generator is " +
                    std::to_string(level::mazeGeneratorVersion)};
    std::optional<MazeLevel> maze = makeMazeLevel(named);
    if (!maze)
        return {std::nullopt, 2,
                "cannot be played: no maze could be made of " + level::mazeName(named)};
    // The hash is compared only for generated mazes; the original has no seed that its plan could
    // disagree with.
    if (named.generated() && levelPlanHash(*maze->plan) != header.mazeHash)
        return {std::nullopt, 1,
                "does not hold: it names " + level::mazeName(named) +
                    ", but its run was played on another maze"};
    if (const std::string refusal =
            replayRefusal(header, simulationHash(*maze->plan, findAssetFile));
        !refusal.empty())
        return {std::nullopt, 2, "cannot be played: it " + refusal};
    return {std::move(maze), 0, {}};
}

std::string replayVersionNote(const ReplayHeader& header, const std::string& thisVersion) {
    if (header.gameVersion == thisVersion) return {};
    return "It was recorded by vantreval " +
           (header.gameVersion.empty() ? std::string("of an unknown version")
                                       : header.gameVersion) +
           "; this is vantreval " + thisVersion + ".";
}

std::string replayTimeLine(std::optional<double> wonAt) {
    if (!wonAt) return "Replay: not won";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", *wonAt);
    return "Replay: won in " + clockText(*wonAt) + " (" + seconds + " s of game time)";
}

// Returns 0 when the run holds, 1 when it diverges or names another maze than it was played on,
// and 2 when it could not be checked at all.
int verifyReplayFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = "The replay " + file.string();
    const ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        out << name << " " << reading.error << "." << std::endl;
        return 2;
    }
    const Replay& replay = *reading.replay;
    const ReplayMaze named = replayMaze(replay.header);
    if (!named.maze) {
        out << name << " " << named.problem << "." << std::endl;
        return named.status;
    }
    std::string error;
    std::optional<HeadlessLevel> level = buildRunLevel(*named.maze->plan, findAssetFile, error);
    if (!level) {
        out << "Cannot check the replay: " << error << "." << std::endl;
        return 2;
    }
    // The level is moved in and used up by the run, while the plan is shared and stays with
    // `named`.
    const ReplayCheck check = simulateReplay(replay, std::move(*level), {}, named.maze->plan);
    const std::optional<std::uint32_t> divergence = replayDivergence(replay, check);
    if (divergence) {
        out << "The replay diverges at frame " << *divergence << std::endl;
        // A differing game version is mentioned only after a divergence, as a possible reason; by
        // itself it does not fail the replay.
        if (const std::string note = replayVersionNote(replay.header, VANTREVAL_VERSION);
            !note.empty())
            out << note << std::endl;
        return 1;
    }
    out << replayTimeLine(check.wonAt) << ", " << check.frames << " frames: all "
        << check.checkpointsMatched << " checkpoints matched" << std::endl;
    // A run from before the file marked it is found out by the simulation.
    if (replay.header.assisted || check.assisted)
        out << "An assisted run: the boost was used, so it sets no records." << std::endl;
    return 0;
}

} // namespace vantreval
