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

ReplayFollower::ReplayFollower(const Replay& replay, HeadlessLevel level)
    : replay_(replay),
      world_(level::shippedLevelShared(), std::move(level), replay.header.cameraCollision) {}

bool ReplayFollower::done() const {
    return check_.divergedAt || check_.frames >= replay_.records.size();
}

SimulatedFrame ReplayFollower::step() {
    const InputRecord& record = replay_.records[check_.frames];
    events_.clear();
    world_.step(record, events_);
    const SimulatedFrame frame{check_.frames,          world_.session().clock().gameSeconds,
                               world_.playerPosition(), world_.playerVelocity(),
                               world_.motion().viewDirection(), record.walking()};
    ++check_.frames;
    check_.gameSeconds = frame.gameSeconds;
    if (const auto win = world_.session().win(); win && !check_.wonAt) check_.wonAt = win->seconds;
    check_.assisted = check_.assisted || world_.session().assisted();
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
                           const std::function<void(const SimulatedFrame&)>& onFrame) {
    ReplayFollower follower(replay, std::move(level));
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
    return header.runSeconds == 0.0 ? !wonAt : wonAt && *wonAt == header.runSeconds;
}

std::optional<std::uint32_t> replayDivergence(const Replay& replay, const ReplayCheck& check) {
    if (check.divergedAt) return check.divergedAt;
    if (sameRunEnd(replay.header, check.wonAt)) return std::nullopt;
    return check.frames == 0 ? 0 : check.frames - 1;
}

std::string replayRefusal(const ReplayHeader& header, std::uint64_t hash) {
    if (header.simulationHash == hash) return {};
    return "was recorded with another level or another version of the movement (game " +
           (header.gameVersion.empty() ? std::string("unknown") : header.gameVersion) +
           ", simulation " + hex(header.simulationHash) + "; this game's is " + hex(hash) + ")";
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

int verifyReplayFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = "The replay " + file.string();
    const ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        out << name << " " << reading.error << "." << std::endl;
        return 2;
    }
    const Replay& replay = *reading.replay;
    if (const std::string refusal = replayRefusal(replay.header, simulationHash(level::shippedLevel(), findAssetFile));
        !refusal.empty()) {
        out << name << " cannot be played: it " << refusal << "." << std::endl;
        return 2;
    }
    std::string error;
    std::optional<HeadlessLevel> level =
        buildHeadlessLevel(level::shippedLevel(), findAssetFile, error);
    if (!level) {
        out << "Cannot check the replay: " << error << "." << std::endl;
        return 2;
    }
    const ReplayCheck check = simulateReplay(replay, std::move(*level));
    const std::optional<std::uint32_t> divergence = replayDivergence(replay, check);
    if (divergence) {
        out << "The replay diverges at frame " << *divergence << std::endl;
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
