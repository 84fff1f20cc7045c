// Any bytes as a sound file, decoded the way start-up reads the game's sounds:
// either samples that agree with their own description or a reason.
#include "framework/audio/sound_file.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

using namespace vantreval::audio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = decodeSound(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* pcm = std::get_if<PcmSound>(&result)) {
        FUZZ_REQUIRE(pcm->channels == 1 || pcm->channels == 2);
        FUZZ_REQUIRE(pcm->frames() > 0);
        FUZZ_REQUIRE(pcm->samples.size() ==
                     pcm->frames() * static_cast<std::size_t>(pcm->channels));
        FUZZ_REQUIRE(pcm->frames() <= longestSoundSeconds * pcm->sampleRate);
        fuzzSink = pcm->samples.front() + pcm->samples.back();
    } else {
        FUZZ_REQUIRE(!std::get<std::string>(result).empty());
    }
    return 0;
}
