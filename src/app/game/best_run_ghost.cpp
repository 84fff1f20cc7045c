#include "app/game/best_run_ghost.h"

#include "app/game/replay_check.h"
#include "app/game/simulation_hash.h"
#include "framework/asset_locator.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace vantreval {

std::optional<GhostTrack> loadBestRunGhost(const std::filesystem::path& file,
                                           std::optional<float> bestTime, std::ostream& messages) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return std::nullopt;
    const std::string name = "The best run " + file.string();
    const ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        messages << name << " " << reading.error << "; no ghost." << std::endl;
        return std::nullopt;
    }
    const Replay& replay = *reading.replay;
    if (replay.header.demoPlayed) {
        messages << name << " is the demo's; no ghost." << std::endl;
        return std::nullopt;
    }
    // The records keep the time to the millisecond.
    if (!bestTime || std::fabs(replay.header.runSeconds - static_cast<double>(*bestTime)) > 0.001) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", replay.header.runSeconds);
        messages << name << " is a run of " << seconds
                 << " s, not the best time in the records; no ghost." << std::endl;
        return std::nullopt;
    }
    if (const std::string refusal = replayRefusal(replay.header, simulationHash(findAssetFile));
        !refusal.empty()) {
        messages << name << " " << refusal << "; no ghost." << std::endl;
        return std::nullopt;
    }
    std::string error;
    std::optional<HeadlessLevel> level = buildHeadlessLevel(findAssetFile, error);
    if (!level) {
        messages << "No ghost: " << error << "." << std::endl;
        return std::nullopt;
    }
    GhostTrack track;
    const ReplayCheck check = simulateReplay(replay, *level, [&track](const SimulatedFrame& f) {
        track.add(f.gameSeconds, {f.position, f.viewDirection, f.walking});
    });
    if (const auto frame = replayDivergence(replay, check)) {
        messages << name << " diverges at frame " << *frame << "; no ghost." << std::endl;
        return std::nullopt;
    }
    return track;
}

} // namespace vantreval
