#pragma once
// The maze generator's random numbers: SplitMix64 and the draws made from it,
// written here. The standard library's engines are fixed to the bit but its
// distributions are not, so a seed would give one maze with one compiler's
// library and another with the next; these give the same everywhere.
#include <cstdint>
#include <utility>
#include <vector>

namespace vantreval::level {

class MazeRandom {
public:
    explicit MazeRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [0, bound) for bound >= 1, without the bias of a plain modulo.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in [low, high], low <= high.
    int between(int low, int high);
    // True `numerator` times in `denominator`.
    bool chance(std::uint64_t numerator, std::uint64_t denominator);
    // A uniformly chosen index into a container of `size` >= 1 elements.
    std::size_t index(std::size_t size) { return static_cast<std::size_t>(below(size)); }

    // Every order equally likely (Fisher-Yates).
    template <class T> void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[index(i)]);
    }

private:
    std::uint64_t state_;
};

// A well-mixed value from a seed and a salt: the seed of a seed's n-th
// candidate, or of the daily maze from the date.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t salt);

} // namespace vantreval::level
