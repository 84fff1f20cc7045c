/*
 * Xors each byte into the state, then multiplies, so pieces fed in order hash like the whole.
 */
#include "framework/byte_hash.h"

namespace vantreval {

Fnv1a64& Fnv1a64::add(std::span<const std::byte> bytes) {
    for (const std::byte b : bytes) {
        state_ ^= static_cast<std::uint64_t>(b);
        state_ *= 0x100000001b3ull;
    }
    return *this;
}

std::uint64_t fnv1a64(std::span<const std::byte> bytes) {
    return Fnv1a64().add(bytes).value();
}

} // namespace vantreval
