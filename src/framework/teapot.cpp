/*
 * Builds a teapot mesh from bicubic Bezier patches, each a 4 by 4 grid of control points.
 * teapotPatches lays out the parts, with revolve making the round ones and tubeHalf the handle and
 * spout; makeTeapot samples each patch with evaluate and joins the samples into triangles. Six
 * profiles times four quadrants plus eight tube halves give 32 patches, hence 512 positions and
 * 1728 indices. Patches share no vertices; they meet where their border control points are equal.
 */
#include "framework/teapot.h"

#include <array>
#include <cmath>

namespace vantreval {
namespace {

using Patch = std::array<glm::vec3, 16>;  // control points, row-major, in teapot units (z up)
using Profile = std::array<glm::vec2, 4>; // (radius, height) of a cubic segment

// Magic constant that makes a cubic Bezier follow a quarter circle closely.
constexpr float circleHandle = 0.5523f;
constexpr float scale = 0.28f;
// Added after scaling, so teapot heights 0 to 3.15 become y from -0.483 to 0.399.
constexpr float baseHeight = -0.483f;

// A quarter of a surface of revolution: profile along rows, angle along columns.
Patch revolve(const Profile& profile, int quadrant) {
    const glm::vec2 arc[4] = {{1, 0}, {1, circleHandle}, {circleHandle, 1}, {0, 1}};
    Patch patch{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            glm::vec2 d = arc[j];
            // A turn maps (1, 0) to (0, 1), so the first column of quadrant 1 falls on the last
            // column of quadrant 0 and the ring closes.
            for (int q = 0; q < quadrant; ++q)
                d = {-d.y, d.x}; // quarter turns
            patch[i * 4 + j] = {profile[i].x * d.x, profile[i].x * d.y, profile[i].y};
        }
    }
    return patch;
}

// Half of a tube around a cubic centre line in the x-z plane; `side` picks the
// +y or -y half. The cross-section is an ellipse with radii (radius, depth).
Patch tubeHalf(const std::array<glm::vec2, 4>& centre, const std::array<float, 4>& radius,
               float depthFactor, float side) {
    // Half a circle as one cubic: at its middle the height is 3/8 * (4/3 + 4/3) = 1, exactly one
    // radius. The end points have height 0, so the +y and -y halves share those edges and close
    // the tube.
    const glm::vec2 section[4] = {{-1, 0}, {-1, 4.0f / 3.0f}, {1, 4.0f / 3.0f}, {1, 0}};
    Patch patch{};
    for (int i = 0; i < 4; ++i) {
        // Clamping the neighbours gives one-sided differences at both ends. The two points used
        // have to differ, or normalize would divide by zero.
        const glm::vec2 tangent =
            glm::normalize(centre[std::min(i + 1, 3)] - centre[std::max(i - 1, 0)]);
        const glm::vec2 normal{-tangent.y, tangent.x};
        for (int j = 0; j < 4; ++j) {
            const glm::vec2 inPlane = centre[i] + normal * (section[j].x * radius[i]);
            patch[i * 4 + j] = {inPlane.x, side * section[j].y * radius[i] * depthFactor,
                                inPlane.y};
        }
    }
    return patch;
}

std::vector<Patch> teapotPatches() {
    // Profiles join where the end of one equals the start of the next, as at (1.5, 2.25) between
    // rim and upperBody; moving only one of such a pair opens a crack.
    const Profile rim{{{1.4f, 2.25f}, {1.3375f, 2.38125f}, {1.4375f, 2.38125f}, {1.5f, 2.25f}}};
    const Profile upperBody{{{1.5f, 2.25f}, {1.75f, 1.725f}, {2.0f, 1.2f}, {2.0f, 0.75f}}};
    const Profile lowerBody{{{2.0f, 0.75f}, {2.0f, 0.3f}, {1.5f, 0.075f}, {1.5f, 0.0f}}};
    const Profile lidKnob{{{0.0f, 3.15f}, {0.8f, 3.15f}, {0.0f, 2.85f}, {0.2f, 2.7f}}};
    const Profile lidDome{{{0.2f, 2.7f}, {0.4f, 2.55f}, {1.3f, 2.55f}, {1.3f, 2.4f}}};
    const Profile bottom{{{1.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}}};

    std::vector<Patch> patches;
    for (const Profile* profile : {&rim, &upperBody, &lowerBody, &lidKnob, &lidDome, &bottom})
        for (int quadrant = 0; quadrant < 4; ++quadrant)
            patches.push_back(revolve(*profile, quadrant));

    const std::array<glm::vec2, 4> handleUpper{
        {{-1.6f, 1.875f}, {-2.3f, 1.875f}, {-2.7f, 1.875f}, {-2.7f, 1.65f}}};
    const std::array<glm::vec2, 4> handleLower{
        {{-2.7f, 1.65f}, {-2.7f, 1.425f}, {-2.5f, 0.975f}, {-2.0f, 0.75f}}};
    const std::array<float, 4> handleRadius{0.15f, 0.15f, 0.15f, 0.15f};
    const std::array<glm::vec2, 4> spoutLower{
        {{1.7f, 0.6f}, {2.6f, 0.6f}, {2.3f, 1.6f}, {2.7f, 2.1f}}};
    const std::array<glm::vec2, 4> spoutUpper{
        {{2.7f, 2.1f}, {2.8f, 2.3f}, {2.9f, 2.4f}, {3.2f, 2.4f}}};
    const std::array<float, 4> spoutLowerRadius{0.45f, 0.38f, 0.3f, 0.25f};
    const std::array<float, 4> spoutUpperRadius{0.25f, 0.23f, 0.21f, 0.2f};
    for (float side : {1.0f, -1.0f}) {
        // Depth factor 2 stretches the handle in y: its radius of 0.15 gives 0.3 on each side of
        // the centre plane.
        patches.push_back(tubeHalf(handleUpper, handleRadius, 2.0f, side));
        patches.push_back(tubeHalf(handleLower, handleRadius, 2.0f, side));
        patches.push_back(tubeHalf(spoutLower, spoutLowerRadius, 1.0f, side));
        patches.push_back(tubeHalf(spoutUpper, spoutUpperRadius, 1.0f, side));
    }
    return patches;
}

glm::vec3 evaluate(const Patch& patch, float u, float v) {
    auto basis = [](float t) {
        const float s = 1.0f - t;
        // Cubic Bernstein weights, which sum to 1: t = 1/3 gives 8/27, 12/27, 6/27 and 1/27. At t
        // = 0 or 1 a single weight is 1, so the patch corners are hit exactly.
        return glm::vec4(s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t);
    };
    const glm::vec4 bu = basis(u), bv = basis(v);
    glm::vec3 point(0.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            point += bu[i] * bv[j] * patch[i * 4 + j];
    return point;
}

} // namespace

TeapotData makeTeapot() {
    TeapotData data;
    data.positions.reserve(teapotVertexCount);
    data.indices.reserve(teapotIndexCount);
    const std::vector<Patch> patches = teapotPatches();
    for (size_t p = 0; p < patches.size(); ++p) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Dividing by 3 gives the parameters 0, 1/3, 2/3 and 1, so the patch borders are
                // sampled and adjacent patches get matching points.
                const glm::vec3 t = evaluate(patches[p], row / 3.0f, column / 3.0f);
                // Teapot units are z-up; the game is y-up. The half turn about y
                // makes the spout point towards -x.
                const glm::vec3 yUp{t.x * scale, t.z * scale + baseHeight, t.y * scale};
                // For example, the end of the spout's centre line at (3.2, 0, 2.4) becomes
                // (-0.896, 0.189, 0).
                data.positions.push_back({-yUp.x, yUp.y, -yUp.z});
            }
        }
        const uint32_t base = static_cast<uint32_t>(p * 16);
        for (uint32_t row = 0; row < 3; ++row) {
            for (uint32_t column = 0; column < 3; ++column) {
                // c is one corner of the cell, c + 1 the next column and c + 4 the next row. Row
                // and column stop at 2 to keep c + 5 inside the patch: the last cell of patch 1
                // has c = 26 and reaches 31.
                const uint32_t c = base + row * 4 + column;
                data.indices.insert(data.indices.end(), {c, c + 5, c + 4, c, c + 1, c + 5});
            }
        }
    }
    return data;
}

} // namespace vantreval
