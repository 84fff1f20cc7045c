#include "level/maze_random.h"

namespace vantreval::level {
namespace {

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;

std::uint64_t finish(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t MazeRandom::next() {
    state_ += golden;
    return finish(state_);
}

std::uint64_t MazeRandom::below(std::uint64_t bound) {
    // Values below 2^64 mod bound would make the low residues likelier; drawn
    // again instead (at most half the draws, far fewer for small bounds).
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= threshold) return r % bound;
    }
}

int MazeRandom::between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1u;
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(below(span)));
}

bool MazeRandom::chance(std::uint64_t numerator, std::uint64_t denominator) {
    return below(denominator) < numerator;
}

std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t salt) {
    return finish(finish(seed + golden) ^ (salt * golden + 0x632be59bd9b4e019ull));
}

} // namespace vantreval::level
