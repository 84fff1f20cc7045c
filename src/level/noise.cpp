/*
 * Turns integer lattice points into repeatable pseudo-random values and blends them into value
 * noise, layered noise and cell patterns. Everything draws on hashInts, so a change there alters
 * all results. The tiling functions wrap lattice coordinates before hashing, which makes opposite
 * edges of a tile agree.
 */
#include "level/noise.h"

#include <cmath>
#include <initializer_list>

namespace vantreval::level {
namespace {

int wrap(int value, int period) {
    // The remainder takes the sign of `value`: -1 % 8 is -1, which becomes 7. `period` must be
    // positive.
    const int m = value % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a visible crease; 0.25
    // gives about 0.156.
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

std::uint32_t hashInts(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    for (std::uint32_t v : {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                            static_cast<std::uint32_t>(z)}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

float hashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216;
    // converting all 32 bits could round up to 1.
    return static_cast<float>(hashInts(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

float tileNoise(glm::vec2 p, int period, std::uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = smooth(p.x - fx), ty = smooth(p.y - fy);
    // With period 8, x = 7.25 blends lattice columns 7 and 0.
    auto at = [&](int x, int y) { return hashUnit(wrap(x, period), wrap(y, period), 0, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return glm::mix(glm::mix(a, b, tx), glm::mix(c, d, tx), ty);
}

float tileFbm(glm::vec2 p, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * tileNoise(p, period, seed + static_cast<std::uint32_t>(o) * 101u);
        total += amplitude;
        p *= 2.0f;
        // Must double along with p, or the finer layers would not repeat at the tile's edge. At
        // least one octave is needed, since `total` is the divisor.
        period *= 2;
        amplitude *= 0.5f;
    }
    return sum / total;
}

float noise3(glm::vec3 p, std::uint32_t seed) {
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 i(f);
    const glm::vec3 t(smooth(p.x - f.x), smooth(p.y - f.y), smooth(p.z - f.z));
    float corners[8];
    // Bits 0, 1 and 2 of c choose the x, y and z side: corner 6 is (0, 1, 1).
    for (int c = 0; c < 8; ++c)
        corners[c] = hashUnit(i.x + (c & 1), i.y + ((c >> 1) & 1), i.z + ((c >> 2) & 1), seed);
    const float x00 = glm::mix(corners[0], corners[1], t.x);
    const float x10 = glm::mix(corners[2], corners[3], t.x);
    const float x01 = glm::mix(corners[4], corners[5], t.x);
    const float x11 = glm::mix(corners[6], corners[7], t.x);
    return glm::mix(glm::mix(x00, x10, t.y), glm::mix(x01, x11, t.y), t.z);
}

float fbm3(glm::vec3 p, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise3(p, seed + static_cast<std::uint32_t>(o) * 131u);
        total += amplitude;
        p *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

CellSample tileCells(glm::vec2 p, int period, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
    CellSample s{1e9f, 1e9f, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cx + dx, y = cy + dy;
            const int wx = wrap(x, period), wy = wrap(y, period);
            // The offset comes from the wrapped cell but the position from the unwrapped one, so
            // distances stay right across the seam: with period 4, column 4 uses column 0's offset
            // yet lies at 4.
            const glm::vec2 feature(static_cast<float>(x) + hashUnit(wx, wy, 1, seed),
                                    static_cast<float>(y) + hashUnit(wx, wy, 2, seed));
            const float d = glm::length(feature - p);
            if (d < s.nearest) {
                // The old nearest must move down before it is overwritten.
                s.second = s.nearest;
                s.nearest = d;
                s.id = hashInts(wx, wy, 3, seed);
            } else if (d < s.second) {
                s.second = d;
            }
        }
    }
    return s;
}

} // namespace vantreval::level
