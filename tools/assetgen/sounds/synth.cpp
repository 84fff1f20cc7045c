/*
 * Makes and edits sample arrays for building sounds. Noise comes from a seeded generator as a new
 * array, while the filters, envelopes, partials and mixing change the caller's array in place, so
 * the order of calls shapes the result. Partials and mixes add to what is there and can raise the
 * peak, so a level set by normalise() holds only if nothing is added later.
 */
#include "assetgen/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {
namespace {

constexpr double twoPi = 6.283185307179586;

} // namespace

int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * sampleRate));
}

// Steps the state by a constant and scrambles a copy of it. Only the top 24 bits are kept because
// a float holds them exactly; the largest result is 16777215 / 16777216, still below 1.
float Random::unit() {
    state_ += 0x9e3779b9u;
    std::uint32_t z = state_;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    z ^= z >> 16;
    return static_cast<float>(z >> 8) / 16777216.0f;
}

float Random::signedUnit() {
    return 2.0f * unit() - 1.0f;
}

// Advances `random` by `count` draws, so reordering calls that share a generator changes their
// samples.
Samples noise(int count, Random& random) {
    Samples s(static_cast<std::size_t>(count));
    for (float& v : s)
        v = random.signedUnit();
    return s;
}

// `q` must be above 0 and `hz` below half the sample rate. The low-pass has gain 1 at 0 Hz, the
// high-pass at half the sample rate and the band-pass at `hz`.
void biquad(Samples& s, FilterKind kind, float hz, float q, bool circular) {
    const double w = twoPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
    case FilterKind::lowPass:
        b0 = b2 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        break;
    case FilterKind::highPass:
        b0 = b2 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        break;
    case FilterKind::bandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The second pass must read the unfiltered samples, which the first has overwritten in `s`.
    // The history variables are deliberately not reset between passes.
    const Samples input = s;
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double x = input[i];
            const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s[i] = static_cast<float>(y);
        }
    }
}

void dcBlock(Samples& s, bool circular) {
    // About 0.99715: a constant input comes through at full size on the first sample, then shrinks
    // by this factor each sample.
    const double r = 1.0 - twoPi * 20.0 / sampleRate;
    double x1 = 0, y1 = 0;
    const Samples input = s;
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double y = input[i] - x1 + r * y1;
            x1 = input[i];
            y1 = y;
            s[i] = static_cast<float>(y);
        }
    }
}

void addPartial(Samples& s, const Partial& p, bool wrap) {
    const int begin = frames(p.start);
    const int count = frames(p.seconds);
    const double endHz = p.endHz > 0.0 ? p.endHz : p.hz;
    // Phase is summed step by step, so a changing frequency bends the wave without a jump.
    double phase = 0.0;
    const int size = static_cast<int>(s.size());
    for (int i = 0; i < count; ++i) {
        int at = begin + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const double t = static_cast<double>(i) / sampleRate;
        // Glides by equal ratios, not equal steps: 440 to 880 Hz passes about 622 Hz halfway.
        const double glide = endHz == p.hz ? p.hz : p.hz * std::pow(endHz / p.hz, t / p.seconds);
        const double vibrato = 1.0 + p.vibratoDepth * std::sin(twoPi * p.vibratoHz * t);
        phase += twoPi * glide * vibrato / sampleRate;
        const double attack = p.attack > 0.0 ? std::min(1.0, t / p.attack) : 1.0;
        const double release =
            std::min(1.0, static_cast<double>(count - i) / std::max(1, frames(p.release)));
        const double level = p.level * attack * release * std::exp(-t / p.decay);
        s[static_cast<std::size_t>(at)] += static_cast<float>(level * std::sin(phase));
    }
}

// The decay runs from the onset, not from the end of the attack, so the level at the end of the
// attack is already exp(-attack / decay). Samples before `delay` become 0.
void shape(Samples& s, double attack, double decay, double delay) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate - delay;
        double level = 0.0;
        if (t >= 0.0)
            level = (attack > 0.0 ? std::min(1.0, t / attack) : 1.0) * std::exp(-t / decay);
        s[i] = static_cast<float>(s[i] * level);
    }
}

void fadeOut(Samples& s, double seconds) {
    const int count = std::min(frames(seconds), static_cast<int>(s.size()));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = s.size() - static_cast<std::size_t>(count - i);
        // Reaches exactly 0 on the last sample: a fade of 4 samples has gains 0.5625, 0.25, 0.0625
        // and 0.
        const float left = static_cast<float>(count - 1 - i) / static_cast<float>(count);
        s[at] *= left * left;
    }
}

void normalise(Samples& s, float peak) {
    float largest = 0.0f;
    for (float v : s)
        largest = std::max(largest, std::fabs(v));
    // Silence stays as it is; scaling it would divide by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& v : s)
        v *= scale;
}

// `offset` must not be negative, and wrapping needs a non-empty `s`. With 100 samples, offset 90
// and 20 to add, the first ten land on 90 to 99 and the rest on 0 to 9.
void mix(Samples& s, const Samples& other, float gain, int offset, bool wrap) {
    const int size = static_cast<int>(s.size());
    for (std::size_t i = 0; i < other.size(); ++i) {
        int at = offset + static_cast<int>(i);
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        s[static_cast<std::size_t>(at)] += gain * other[i];
    }
}

} // namespace assetgen::synth
