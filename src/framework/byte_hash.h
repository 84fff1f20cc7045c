#pragma once
// FNV-1a, 64 bits: a fast hash of bytes fed in pieces. The replay file uses
// it for its checksum and for the simulation's fingerprint (the level's
// files, its facts and the movement's constants, fed by the caller).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantreval {

class Fnv1a64 {
public:
    Fnv1a64& add(std::span<const std::byte> bytes);
    Fnv1a64& add(std::string_view text) { return add(std::as_bytes(std::span(text))); }
    // A plain value's bytes as they lie in memory (this machine's order).
    template <typename T> Fnv1a64& addValue(const T& value) {
        return add(std::as_bytes(std::span(&value, 1)));
    }
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

std::uint64_t fnv1a64(std::span<const std::byte> bytes);

} // namespace vantreval
