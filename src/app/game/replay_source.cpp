/*
 * Plays a recorded run back through the interface the game takes live input from. The loader turns
 * a file into a replay and its maze; the source then hands out one record per call and, on the
 * call after, checks the frame that record produced. The position in the records is the state that
 * ties these calls together: it selects the record, the frame to check, and what the closing
 * message says.
 */
#include "app/game/replay_source.h"

#include "app/game/replay_check.h"

#include <algorithm>
#include <ostream>

namespace vantreval {
PlaybackReading loadReplayForPlayback(const std::string& file, std::ostream& messages) {
    ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        messages << "The replay " << file << " " << reading.error << "." << std::endl;
        return {std::nullopt, {}, 2};
    }
    // The header is read here, before the replay is moved into the result below.
    ReplayMaze named = replayMaze(reading.replay->header);
    if (!named.maze) {
        messages << "The replay " << file << " " << named.problem << "." << std::endl;
        return {std::nullopt, {}, named.status};
    }
    return {std::move(reading.replay), std::move(*named.maze), 0};
}

ReplaySource::ReplaySource(Replay replay, FrameSource& devices, std::function<PlayerState()> player,
                           std::ostream& messages)
    : replay_(std::move(replay)), devices_(devices), player_(std::move(player)),
      messages_(messages) {}

InputRecord ReplaySource::takeInput(const GameClock& clock) {
    const InputRecord asked = devices_.takeInput(clock);
    if (diverged_) return quit();
    // With next_ at 5, record 4 has been played, so frame 4 is checked before record 5 goes out.
    // Nothing is checked on the first call or once the replay is spent.
    if (next_ > 0 && next_ <= replay_.records.size() &&
        !matchesCheckpoint(static_cast<std::uint32_t>(next_ - 1))) {
        diverged_ = true;
        messages_ << "The replay diverges at frame " << next_ - 1 << std::endl;
        noteVersions();
        return quit();
    }
    const auto& commands = asked.commands;
    if (std::find(commands.begin(), commands.end(), GameCommand::quit) != commands.end())
        return quit();
    if (next_ < replay_.records.size()) return replay_.records[next_++];
    // Reached with the last record's frame played: the recorded end of the run must agree with the
    // game's win. A replay without records reports frame 0.
    if (next_ == replay_.records.size() && !sameRunEnd(replay_.header, player_().wonAt)) {
        diverged_ = true;
        messages_ << "The replay diverges at frame " << (next_ == 0 ? 0 : next_ - 1) << std::endl;
        noteVersions();
        return quit();
    }
    next_ = replay_.records.size() + 1; // spent: its last frame has been checked
    InputRecord idle;
    idle.deltaTime = clock.realDelta;
    return idle;
}

bool ReplaySource::matchesCheckpoint(std::uint32_t frame) {
    const auto& checkpoints = replay_.checkpoints;
    // The index moves on only at a matching frame, so checkpoints must be stored in ascending
    // frame order.
    if (checkpoint_ >= checkpoints.size() || checkpoints[checkpoint_].frame != frame) return true;
    const ReplayCheckpoint& expected = checkpoints[checkpoint_++];
    const PlayerState now = player_();
    return checkpointMatches(expected, now.position, now.velocity);
}

void ReplaySource::noteVersions() {
    if (const std::string note = replayVersionNote(replay_.header, VANTREVAL_VERSION);
        !note.empty())
        messages_ << note << std::endl;
}

InputRecord ReplaySource::quit() {
    InputRecord record;
    record.commands = {GameCommand::quit};
    return record;
}

int ReplaySource::finish(std::optional<double> wonAt) {
    if (diverged_) return 1;
    const std::size_t records = replay_.records.size();
    // With 3 records, next_ at 3 is still a stop; only 4 says that the end was checked.
    if (next_ <= records) {
        messages_ << "Replay: stopped at frame " << next_ << " of " << records << std::endl;
        return 0;
    }
    messages_ << replayTimeLine(wonAt) << std::endl;
    return 0;
}

} // namespace vantreval
