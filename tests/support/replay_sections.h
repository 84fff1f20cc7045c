#pragma once
// Where each part of a replay file's bytes ends, found by encoding less of the
// replay: tests that damage one part at a time cut there.
#include "app/game/replay_file.h"

#include <cstddef>

namespace vantreval::testing {

struct ReplaySections {
    std::size_t header, records, events, checkpoints, total;
};

ReplaySections replaySectionsOf(const Replay& replay);

} // namespace vantreval::testing
