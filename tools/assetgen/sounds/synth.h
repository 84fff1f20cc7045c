#pragma once
// Building blocks of the generated sounds: a seeded noise source, filters,
// envelopes and partials over float sample arrays at one rate. Everything is
// plain arithmetic on integers and floats, so every run gives the same samples.
#include <cstdint>
#include <vector>

namespace assetgen::synth {

inline constexpr int sampleRate = 44100;
using Samples = std::vector<float>;

int frames(double seconds);

// splitmix32-style generator; the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    float unit();       // [0, 1)
    float signedUnit(); // [-1, 1)

private:
    std::uint32_t state_;
};

// White noise of `count` samples.
Samples noise(int count, Random& random);

// Two-pole resonant filters (RBJ biquads), one pass in place. `circular`
// runs the filter twice over the array and keeps the second pass, so a loop's
// end flows into its start as the filter's state does.
enum class FilterKind { lowPass, highPass, bandPass };
void biquad(Samples& s, FilterKind kind, float hz, float q, bool circular = false);
// Removes any offset (a first-order high-pass at 20 Hz).
void dcBlock(Samples& s, bool circular = false);

// Adds a sine partial starting at `start` seconds: frequency glides from
// `hz` to `endHz` over `seconds`, the level decays with time constant `decay`
// after an attack of `attack` seconds. With `wrap` the tail that runs past
// the end continues at the start (for loops).
struct Partial {
    double start = 0.0;
    double seconds = 1.0;
    double hz = 440.0;
    double endHz = 0.0; // 0: no glide
    float level = 1.0f;
    double attack = 0.005;
    double decay = 0.3;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // as a fraction of the frequency
    double release = 0.02;     // linear fade over the last seconds: no click at the cut
};
void addPartial(Samples& s, const Partial& p, bool wrap = false);

// Multiplies by an envelope of attack, then exponential decay.
void shape(Samples& s, double attack, double decay, double delay = 0.0);
// Fades the last `seconds` to 0 along a squared ramp, which drops fast and
// lands softly (one-shot sounds end in silence, not with a cut).
void fadeOut(Samples& s, double seconds);
// Scales so that the largest magnitude is `peak`.
void normalise(Samples& s, float peak);
// s += gain * other (shorter one decides), starting at `offset` samples,
// wrapping round the end when `wrap`.
void mix(Samples& s, const Samples& other, float gain, int offset = 0, bool wrap = false);

} // namespace assetgen::synth
