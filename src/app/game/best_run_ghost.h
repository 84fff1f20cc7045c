#pragma once
// The ghost of the best run: its replay simulated again without a window
// before the race, every frame's place, facing and walking kept.
#include "app/game/ghost_track.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace vantreval {

// The track of the run in `file`; nothing, quietly, when there is no file,
// and nothing after one line on `messages` when it cannot be raced (damaged,
// another level, the demo's, diverging, or not the run of `bestTime`, the
// records' best time: the two were not written together).
std::optional<GhostTrack> loadBestRunGhost(const std::filesystem::path& file,
                                           std::optional<float> bestTime, std::ostream& messages);

} // namespace vantreval
