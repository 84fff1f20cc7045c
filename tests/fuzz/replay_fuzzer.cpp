// Any bytes as a replay file. A file the reader takes must encode again into
// one it takes the same way: nothing it accepts is lost or made up.
#include "app/game/replay_file.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayReading read = decodeReplay(std::as_bytes(std::span(data, size)));
    FUZZ_REQUIRE(read.replay.has_value() == read.error.empty());
    if (!read.replay) return 0;
    const std::vector<std::byte> again = encodeReplay(*read.replay);
    const ReplayReading reread = decodeReplay(again);
    FUZZ_REQUIRE(reread.replay.has_value());
    FUZZ_REQUIRE(encodeReplay(*reread.replay) == again);
    FUZZ_REQUIRE(reread.replay->records.size() == read.replay->records.size());
    fuzzSink = static_cast<long>(again.size());
    return 0;
}
