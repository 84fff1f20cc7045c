#pragma once
// The statue's levels of detail. The generator meshes the same figure at
// each sampling step into its own file beside the finest; the game draws the
// coarsest one that the view cannot tell from the finest. Both read this one
// header.
#include <array>
#include <cstddef>
#include <string_view>

namespace vantreval::statue {

inline constexpr std::size_t detailCount = 3;
// Sampling steps of the surface in metres (world units), finest first.
inline constexpr std::array<float, detailCount> detailCells{0.02f, 0.04f, 0.08f};
// The model files in the statue's folder, in the same order; all share the
// finest one's materials.
inline constexpr std::array<std::string_view, detailCount> detailFiles{
    "statue.obj", "statue_detail1.obj", "statue_detail2.obj"};
// A coarser level is drawn once its step spans at most this many pixels.
inline constexpr float detailPixels = 2.0f;

} // namespace vantreval::statue
