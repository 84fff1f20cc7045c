/*
 * Collects a run in memory and writes it out through one shared helper. For each frame the input
 * record has to be added before the frame's results are, because checkpoints take their frame
 * number from the count of records. The win makes a finished copy, which the save functions then
 * write.
 */
#include "app/game/run_recorder.h"

#include "framework/file_replace.h"

#include <cmath>
#include <ostream>
#include <system_error>

namespace vantreval {
namespace {

// Footsteps, jumps, landings and pauses follow from the records; these mark
// the run's progress.
bool kept(GameEventKind kind) {
    switch (kind) {
    case GameEventKind::keyPickedUp:
    case GameEventKind::bridgeAppeared:
    case GameEventKind::fellIntoLava:
    case GameEventKind::respawned:
    case GameEventKind::goalWithoutKeys:
    case GameEventKind::won:
        return true;
    // A new event kind is left out of replays until it is listed above.
    default:
        return false;
    }
}

bool save(const std::filesystem::path& path, const Replay& run, std::ostream& messages) {
    std::string error;
    if (writeReplayFile(path, run, error)) return true;
    messages << "Replay: cannot write " << path.string() << ": " << error << std::endl;
    return false;
}

} // namespace

void RunRecorder::afterFrame(const GameEvents& events, double gameSeconds,
                             const glm::vec3& position, const glm::vec3& velocity) {
    if (replay_.records.empty()) return;
    // Events are gathered before the checkpoint test, so frames between checkpoints keep theirs
    // too.
    for (const GameEvent& event : events)
        if (kept(event.kind)) replay_.events.push_back(event);
    // With a spacing of 1, a frame ending at 3.7 stores one checkpoint and sets the next to 4.0;
    // seconds skipped by a long frame are not made up.
    if (gameSeconds < nextCheckpoint_) return;
    const auto frame = static_cast<std::uint32_t>(replay_.records.size() - 1);
    replay_.checkpoints.push_back({frame, position, velocity});
    // The next one at the next whole second, however long this frame was.
    nextCheckpoint_ =
        (std::floor(gameSeconds / replayCheckpointSeconds) + 1.0) * replayCheckpointSeconds;
}

Replay RunRecorder::won(double seconds, bool demoPlayed, bool assisted) const {
    // Only the copy gets the result in its header; the recording itself stays as it was.
    Replay run = replay_;
    run.header.runSeconds = seconds;
    run.header.demoPlayed = demoPlayed;
    run.header.assisted = assisted;
    return run;
}

void saveLastRun(const std::filesystem::path& directory, const Replay& run,
                 std::ostream& messages) {
    save(directory / lastReplayName, run, messages);
}

bool saveBestRun(const std::filesystem::path& directory, const Replay& run,
                 std::ostream& messages) {
    // A run that was demo played or assisted returns false before the write, with no message.
    return !run.header.demoPlayed && !run.header.assisted &&
           save(directory / bestReplayName, run, messages);
}

void removeStaleReplayFiles(const std::filesystem::path& directory) {
    // The overload with an error code does not throw, so a failed removal does not stop the other
    // one.
    std::error_code ignored;
    for (const char* name : {lastReplayName, bestReplayName})
        std::filesystem::remove(temporaryFileFor(directory / name), ignored);
}

} // namespace vantreval
