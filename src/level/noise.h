#pragma once
// Deterministic noise for the generated textures and shapes: integer hashing,
// so every run and every machine gives the same values. The 2D variants tile
// with the given period (in lattice cells), which keeps textures seamless.
#include <glm/glm.hpp>

#include <cstdint>

namespace vantreval::level {

// A well-mixed 32-bit hash of a few integers.
std::uint32_t hashInts(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed);
// Uniform in [0, 1).
float hashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed);

// Smooth value noise in [0, 1], repeating every `period` cells in x and y.
float tileNoise(glm::vec2 p, int period, std::uint32_t seed);
// Sum of `octaves` tileNoise layers, each at twice the frequency and half the
// amplitude of the last; normalised to [0, 1].
float tileFbm(glm::vec2 p, int period, int octaves, std::uint32_t seed);

// Smooth value noise in [0, 1] over 3D space (no repetition).
float noise3(glm::vec3 p, std::uint32_t seed);
float fbm3(glm::vec3 p, int octaves, std::uint32_t seed);

// Worley noise repeating every `period` cells: distances to the nearest and
// second-nearest feature points, and a hash identifying the nearest one.
struct CellSample {
    float nearest;
    float second;
    std::uint32_t id;
};
CellSample tileCells(glm::vec2 p, int period, std::uint32_t seed);

} // namespace vantreval::level
