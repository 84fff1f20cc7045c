#include "support/replay_sections.h"

namespace vantreval::testing {

ReplaySections replaySectionsOf(const Replay& replay) {
    // Each list carries a count of four bytes; the file ends in a footer of twelve.
    const std::size_t footer = 12, count = 4;
    Replay part = replay;
    part.records.clear();
    part.events.clear();
    part.checkpoints.clear();
    ReplaySections s{};
    s.header = encodeReplay(part).size() - 3 * count - footer;
    part.records = replay.records;
    s.records = encodeReplay(part).size() - 2 * count - footer;
    part.events = replay.events;
    s.events = encodeReplay(part).size() - count - footer;
    s.total = encodeReplay(replay).size();
    s.checkpoints = s.total - footer;
    return s;
}

} // namespace vantreval::testing
