#include "assetgen/sounds/sound_designs.h"

#include "assetgen/sounds/sound_encoder.h"
#include "assetgen/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace assetgen {
namespace {

using namespace synth;
using vantreval::Sound;

double noteHz(int semitonesFromA4) {
    return 440.0 * std::exp2(semitonesFromA4 / 12.0);
}

// A burst of filtered noise with a fast attack and a decay.
Samples noiseBurst(int count, Random& random, FilterKind kind, float hz, float q, double attack,
                   double decay) {
    Samples s = noise(count, random);
    biquad(s, kind, hz, q);
    shape(s, attack, decay);
    return s;
}

// A one-shot's last touches: no offset, a short fade into silence, the peak.
Samples finish(Samples s, float peak) {
    dcBlock(s);
    // A sound still loud near its end (the fall's rushing air) fades over
    // its last part instead of stopping: up to 150 ms, a third of a short one.
    const double seconds = static_cast<double>(s.size()) / sampleRate;
    fadeOut(s, std::clamp(seconds / 3.0, 0.01, 0.15));
    normalise(s, peak);
    return s;
}

// Stone: a dull thud of low-passed grit over a short body resonance.
Samples footstepStone(int variant) {
    Random random(1000u + static_cast<unsigned>(variant));
    Samples s(static_cast<std::size_t>(frames(0.17)));
    const float tone = 0.9f + 0.2f * random.unit();
    mix(s, noiseBurst(frames(0.17), random, FilterKind::lowPass, 900.0f * tone, 0.8f, 0.002, 0.022),
        1.0f);
    // The heel, then the ball of the foot a moment later, softer.
    mix(s, noiseBurst(frames(0.1), random, FilterKind::lowPass, 1400.0f * tone, 0.7f, 0.002, 0.012),
        0.35f, frames(0.035 + 0.015 * random.unit()));
    addPartial(s, {0.0, 0.12, 150.0 * tone, 95.0 * tone, 0.6f, 0.002, 0.03});
    return finish(s, 0.7f);
}

// The bridge's planks: a knock with a few hollow, wooden modes ringing on.
Samples footstepBridge(int variant) {
    Random random(2000u + static_cast<unsigned>(variant));
    Samples s(static_cast<std::size_t>(frames(0.26)));
    const double tone = 0.92 + 0.16 * random.unit();
    mix(s, noiseBurst(frames(0.05), random, FilterKind::bandPass, 1800.0f, 0.9f, 0.001, 0.008),
        0.8f);
    const std::array<double, 4> modes = {190.0, 345.0, 520.0, 760.0};
    for (std::size_t m = 0; m < modes.size(); ++m)
        addPartial(s, {0.0, 0.25, modes[m] * tone, 0.0, 0.5f / static_cast<float>(m + 1), 0.001,
                       0.045 / (1.0 + 0.5 * static_cast<double>(m))});
    return finish(s, 0.7f);
}

// A breath and a scuff of cloth rising as the body leaves the ground.
Samples jumpSound() {
    Random random(3000u);
    Samples s = noise(frames(0.28), random);
    Samples low = s;
    biquad(s, FilterKind::bandPass, 900.0f, 1.2f);
    biquad(low, FilterKind::lowPass, 500.0f, 0.7f);
    mix(s, low, 0.6f);
    shape(s, 0.04, 0.07);
    addPartial(s, {0.0, 0.2, 180.0, 330.0, 0.15f, 0.01, 0.06});
    return finish(s, 0.6f);
}

// The body meeting the stone: a low thump with some grit.
Samples landingSound() {
    Random random(3100u);
    Samples s(static_cast<std::size_t>(frames(0.4)));
    addPartial(s, {0.0, 0.38, 95.0, 48.0, 1.0f, 0.002, 0.09});
    mix(s, noiseBurst(frames(0.2), random, FilterKind::lowPass, 700.0f, 0.7f, 0.001, 0.03), 0.7f);
    mix(s, noiseBurst(frames(0.1), random, FilterKind::bandPass, 2500.0f, 1.0f, 0.001, 0.01), 0.15f,
        frames(0.01));
    return finish(s, 0.8f);
}

// A small bell: clean partials, the higher ones dying first.
Samples chime(double hz, double seconds, float peak) {
    Samples s(static_cast<std::size_t>(frames(seconds)));
    const std::array<std::array<double, 3>, 5> partials = {
        {{1.0, 1.0, 0.6}, {2.0, 0.5, 0.35}, {3.0, 0.3, 0.2}, {4.2, 0.2, 0.12}, {5.4, 0.1, 0.08}}};
    for (const auto& [ratio, level, decay] : partials)
        addPartial(s, {0.0, seconds, hz * ratio, 0.0, static_cast<float>(level), 0.002, decay, 0.0f,
                       0.0f, 0.05});
    return finish(s, peak);
}

// The key that does not count: two tones a semitone apart, beating, muffled.
Samples decoySound() {
    Samples s(static_cast<std::size_t>(frames(0.7)));
    addPartial(s, {0.0, 0.7, noteHz(-5), 0.0, 0.6f, 0.004, 0.25});
    addPartial(s, {0.0, 0.7, noteHz(-4) * 0.995, 0.0, 0.5f, 0.004, 0.25});
    addPartial(s, {0.0, 0.3, noteHz(-5) * 2.0, 0.0, 0.15f, 0.002, 0.06});
    biquad(s, FilterKind::lowPass, 1500.0f, 0.7f);
    return finish(s, 0.6f);
}

// Stone grinding up out of the moat with a rising shimmer on top.
Samples bridgeSound() {
    Random random(4000u);
    const int count = frames(2.2);
    Samples rumble = noise(count, random);
    biquad(rumble, FilterKind::lowPass, 160.0f, 0.8f);
    biquad(rumble, FilterKind::lowPass, 160.0f, 0.8f);
    Samples grind = noise(count, random);
    biquad(grind, FilterKind::bandPass, 600.0f, 1.5f);
    Samples s(static_cast<std::size_t>(count));
    mix(s, rumble, 3.0f);
    mix(s, grind, 0.5f);
    // Swell over 1.2 s, then die away.
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double envelope = t < 1.2 ? t / 1.2 : std::exp(-(t - 1.2) / 0.3);
        s[static_cast<std::size_t>(i)] *= static_cast<float>(envelope);
    }
    for (int k = 0; k < 4; ++k)
        addPartial(s, {0.6 + 0.18 * k, 1.2, noteHz(3 + 4 * k), 0.0, 0.12f, 0.05, 0.4});
    return finish(s, 0.75f);
}

// A falling whistle over rushing air.
Samples fallSound() {
    Random random(5000u);
    Samples s = noise(frames(1.1), random);
    biquad(s, FilterKind::bandPass, 700.0f, 0.8f);
    shape(s, 0.1, 0.6);
    addPartial(s, {0.0, 1.0, 1100.0, 180.0, 0.35f, 0.05, 0.5, 6.0f, 0.01f, 0.1});
    return finish(s, 0.7f);
}

// Back at the entrance: a soft rising arpeggio.
Samples respawnSound() {
    Samples s(static_cast<std::size_t>(frames(0.9)));
    const std::array<int, 4> steps = {3, 7, 10, 15};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double at = 0.07 * static_cast<double>(k);
        addPartial(s, {at, 0.9 - at, noteHz(steps[k]), 0.0, 0.5f, 0.01, 0.25});
        addPartial(s, {at, 0.5 - at * 0.5, noteHz(steps[k] + 12), 0.0, 0.1f, 0.01, 0.1});
    }
    return finish(s, 0.6f);
}

// Not yet: two low, hollow tones going down.
Samples goalLockedSound() {
    Samples s(static_cast<std::size_t>(frames(0.55)));
    for (int k = 0; k < 2; ++k) {
        const double at = 0.18 * k;
        const double hz = noteHz(k == 0 ? -14 : -17);
        for (int h = 1; h <= 5; h += 2)
            addPartial(s, {at, 0.35, hz * h, 0.0, 0.5f / static_cast<float>(h), 0.005, 0.15});
    }
    biquad(s, FilterKind::lowPass, 1200.0f, 0.7f);
    return finish(s, 0.6f);
}

// A brass-like note: harmonics falling off as 1/n, swelling in; a held note
// dies away over its last part instead of stopping.
void addBrassNote(Samples& s, double at, double seconds, double hz, float level, bool held) {
    for (int h = 1; h <= 8; ++h)
        addPartial(s, {at, seconds, hz * h, 0.0, level / static_cast<float>(h), 0.03,
                       held ? 1.2 : seconds * 2.0, held ? 5.0f : 0.0f, held ? 0.004f : 0.0f,
                       held ? 0.5 : 0.08});
}

// The win: a short rising fanfare ending on a held, vibrating chord.
Samples fanfareSound() {
    Samples s(static_cast<std::size_t>(frames(2.4)));
    const std::array<int, 4> melody = {3, 7, 10, 15}; // C E G C above A4
    for (std::size_t k = 0; k < 3; ++k)
        addBrassNote(s, 0.15 * static_cast<double>(k), 0.17, noteHz(melody[k] - 12), 0.5f, false);
    addBrassNote(s, 0.45, 1.9, noteHz(melody[3] - 12), 0.55f, true);
    addBrassNote(s, 0.45, 1.9, noteHz(melody[1] - 12), 0.3f, true);
    addBrassNote(s, 0.45, 1.9, noteHz(melody[0] - 24), 0.35f, true);
    biquad(s, FilterKind::lowPass, 3500.0f, 0.7f);
    return finish(s, 0.75f);
}

// The pause panel's click: a tick and a short blip, up to open, down to close.
Samples clickSound(bool open) {
    Random random(open ? 6000u : 6001u);
    Samples s(static_cast<std::size_t>(frames(0.09)));
    mix(s, noiseBurst(frames(0.01), random, FilterKind::highPass, 3000.0f, 0.7f, 0.0005, 0.002),
        0.5f);
    addPartial(s,
               {0.004, 0.08, open ? 1400.0 : 1600.0, open ? 1800.0 : 1100.0, 0.6f, 0.002, 0.025});
    return finish(s, 0.5f);
}

// A panel's button: a dry tick over a faint knock, shorter and plainer than
// the pause's sounds, since it comes with every press.
Samples menuClickSound() {
    Random random(6100u);
    Samples s(static_cast<std::size_t>(frames(0.05)));
    mix(s, noiseBurst(frames(0.012), random, FilterKind::bandPass, 2600.0f, 1.2f, 0.0003, 0.0025),
        0.7f);
    addPartial(s, {0.0, 0.04, 900.0, 700.0, 0.35f, 0.0008, 0.008});
    return finish(s, 0.45f);
}

// The moat: a deep, slowly swelling rumble with bubbles rising and bursting.
Samples lavaLoop() {
    Random random(7000u);
    const int count = frames(5.0);
    Samples s = noise(count, random);
    biquad(s, FilterKind::lowPass, 140.0f, 0.7f, true);
    biquad(s, FilterKind::lowPass, 140.0f, 0.7f, true);
    normalise(s, 1.0f);
    for (int i = 0; i < count; ++i) {
        // Whole cycles per loop, so the swell joins up.
        const double phase = 6.283185307179586 * i / count;
        s[static_cast<std::size_t>(i)] *= static_cast<float>(0.7 + 0.2 * std::sin(2.0 * phase) +
                                                             0.1 * std::sin(5.0 * phase + 1.0));
    }
    for (int b = 0; b < 26; ++b) {
        const double hz = 110.0 + 160.0 * random.unit();
        addPartial(s,
                   {5.0 * random.unit(), 0.25, hz, hz * 1.8, 0.5f + 0.5f * random.unit(), 0.003,
                    0.03 + 0.04 * random.unit()},
                   true);
    }
    Samples hiss = noise(count, random);
    biquad(hiss, FilterKind::bandPass, 2500.0f, 0.7f, true);
    mix(s, hiss, 0.015f);
    dcBlock(s, true);
    normalise(s, 0.6f);
    return s;
}

// The torch: a soft roar with sparse, bright crackles.
Samples torchLoop() {
    Random random(8000u);
    const int count = frames(3.0);
    Samples s = noise(count, random);
    biquad(s, FilterKind::bandPass, 350.0f, 0.6f, true);
    normalise(s, 0.25f);
    for (int c = 0; c < 30; ++c) {
        Samples crackle = noise(frames(0.02), random);
        biquad(crackle, FilterKind::highPass, 1500.0f + 2500.0f * random.unit(), 0.7f);
        shape(crackle, 0.0003, 0.001 + 0.004 * random.unit());
        mix(s, crackle, 0.15f + 0.35f * random.unit(), frames(3.0 * random.unit()), true);
    }
    dcBlock(s, true);
    normalise(s, 0.5f);
    return s;
}

// Calm music: a slow chord pad over a soft bass, with a sparse bell melody
// from the pentatonic scale; tails wrap round so the loop has no seam.
std::vector<float> musicLoop() {
    constexpr double chordSeconds = 4.0;
    // Roots in semitones from A4 and whether the chord is minor.
    const std::array<std::pair<int, bool>, 16> chords = {{{0, true},
                                                          {-4, false},
                                                          {3, false},
                                                          {-2, false},
                                                          {0, true},
                                                          {-4, false},
                                                          {-7, true},
                                                          {-5, false},
                                                          {-7, true},
                                                          {0, true},
                                                          {-4, false},
                                                          {-5, false},
                                                          {0, true},
                                                          {-4, false},
                                                          {-2, false},
                                                          {0, true}}};
    const int count = frames(chordSeconds * chords.size());
    Samples left(static_cast<std::size_t>(count)), right(static_cast<std::size_t>(count));
    Random random(9000u);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double at = chordSeconds * static_cast<double>(c);
        const auto [root, minor] = chords[c];
        const std::array<int, 3> tones = {root - 12, root - 12 + (minor ? 3 : 4), root - 12 + 7};
        for (int tone : tones) {
            const double hz = noteHz(tone);
            // The pad: each voice detuned a little apart on the two sides.
            addPartial(left, {at, 5.5, hz * 0.9985, 0.0, 0.16f, 1.2, 5.0, 0.0f, 0.0f, 1.5}, true);
            addPartial(right, {at, 5.5, hz * 1.0015, 0.0, 0.16f, 1.2, 5.0, 0.0f, 0.0f, 1.5}, true);
            addPartial(left, {at, 5.5, hz * 2.003, 0.0, 0.04f, 1.5, 3.0, 0.0f, 0.0f, 1.5}, true);
            addPartial(right, {at, 5.5, hz * 1.997, 0.0, 0.04f, 1.5, 3.0, 0.0f, 0.0f, 1.5}, true);
        }
        const Partial bass{at, 4.0, noteHz(root - 24), 0.0, 0.3f, 0.08, 2.5, 0.0f, 0.0f, 0.5};
        addPartial(left, bass, true);
        addPartial(right, bass, true);
        // The melody: on each beat, sometimes, a bell note from A C D E G.
        const std::array<int, 5> scale = {0, 3, 5, 7, 10};
        for (int beat = 0; beat < 4; ++beat) {
            if (random.unit() > 0.4f) continue;
            const int note = scale[static_cast<std::size_t>(random.unit() * 5.0f) % 5] +
                             (random.unit() < 0.3f ? 12 : 0);
            const double hz = noteHz(note);
            const float pan = random.unit();
            for (const auto& [ratio, level, decay] : std::array<std::array<double, 3>, 3>{
                     {{1.0, 0.12, 1.2}, {2.0, 0.04, 0.5}, {3.0, 0.02, 0.25}}}) {
                Partial p{at + beat, 2.5, hz * ratio, 0.0, 0.0f, 0.004, decay, 0.0f, 0.0f, 0.5};
                p.level = static_cast<float>(level) * (1.0f - 0.6f * pan);
                addPartial(left, p, true);
                p.level = static_cast<float>(level) * (0.4f + 0.6f * pan);
                addPartial(right, p, true);
            }
        }
    }
    dcBlock(left, true);
    dcBlock(right, true);
    float peak = 0.0f;
    for (std::size_t i = 0; i < left.size(); ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    std::vector<float> interleaved(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        interleaved[2 * i] = left[i] * 0.6f / peak;
        interleaved[2 * i + 1] = right[i] * 0.6f / peak;
    }
    return interleaved;
}

} // namespace

GeneratedSound designSound(Sound sound) {
    const int index = static_cast<int>(sound);
    const int stone = index - static_cast<int>(Sound::footstepStone1);
    const int bridge = index - static_cast<int>(Sound::footstepBridge1);
    switch (sound) {
    case Sound::footstepStone1:
    case Sound::footstepStone2:
    case Sound::footstepStone3:
    case Sound::footstepStone4:
        return {1, footstepStone(stone), false};
    case Sound::footstepBridge1:
    case Sound::footstepBridge2:
    case Sound::footstepBridge3:
    case Sound::footstepBridge4:
        return {1, footstepBridge(bridge), false};
    case Sound::jump:
        return {1, jumpSound(), false};
    case Sound::landing:
        return {1, landingSound(), false};
    case Sound::keyChime:
        return {1, chime(noteHz(12), 1.3, 0.7f), false};
    case Sound::keyDecoy:
        return {1, decoySound(), false};
    case Sound::bridgeAppears:
        return {1, bridgeSound(), false};
    case Sound::fall:
        return {1, fallSound(), false};
    case Sound::respawn:
        return {1, respawnSound(), false};
    case Sound::goalLocked:
        return {1, goalLockedSound(), false};
    case Sound::winFanfare:
        return {1, fanfareSound(), false};
    case Sound::pauseOpen:
        return {1, clickSound(true), false};
    case Sound::pauseClose:
        return {1, clickSound(false), false};
    case Sound::menuClick:
        return {1, menuClickSound(), false};
    case Sound::lavaLoop:
        return {1, lavaLoop(), true};
    case Sound::torchLoop:
        return {1, torchLoop(), true};
    case Sound::musicLoop:
        return {2, musicLoop(), true};
    }
    return {};
}

bool generateSounds(const GeneratorContext& context) {
    bool ok = true;
    for (std::size_t i = 0; i < vantreval::soundCount; ++i) {
        const auto sound = static_cast<Sound>(i);
        const GeneratedSound generated = designSound(sound);
        const vantreval::SoundEntry& entry = vantreval::soundEntry(sound);
        const auto bytes =
            generated.loop
                ? encodeOggVorbis(generated.interleaved, generated.channels, sampleRate, 0.5)
                : encodeWav16(generated.interleaved, generated.channels, sampleRate);
        ok = bytes && writeAssetFile(context, entry.file, *bytes) && ok;
    }
    return ok;
}

} // namespace assetgen
