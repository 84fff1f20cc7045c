#pragma once
// The game's sounds as recipes: filtered noise, sine partials and envelopes,
// each from its own seed. Effects are mono (the mixer places them in space);
// the music is stereo. Loops join their end to their start.
#include "app/game/sound_cues.h"
#include "assetgen/asset_writer.h"

#include <vector>

namespace assetgen {

struct GeneratedSound {
    int channels = 1;
    std::vector<float> interleaved; // samples in [-1, 1] at synth::sampleRate
    bool loop = false;
};

GeneratedSound designSound(vantreval::Sound sound);

// Writes every sound of the game's table under assets/sounds/.
bool generateSounds(const GeneratorContext& context);

} // namespace assetgen
