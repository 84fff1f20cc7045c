/*
 * Describes a robed figure with a sword as one signed distance function, negative inside, and
 * turns it into a mesh. The helpers each give the distance to a simple solid; taking the minimum
 * joins two solids with a crease, smoothUnion joins them with a fillet, and the maximum with a
 * negated distance cuts one out of the other. buildStatue samples the result in metres and only
 * then moves the finished mesh into model coordinates.
 */
#include "assetgen/geometry/statue_shape.h"

#include "assetgen/geometry/surface_nets.h"
#include "assetgen/textures/noise.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace assetgen {
namespace {

float smoothUnion(float a, float b, float k) {
    // h moves from b to a as the distances differ, and the last term deepens the joint. With a = b
    // = 0.1 and k = 0.04, h is 0.5 and the result 0.09. Once the distances differ by k or more,
    // this is a plain minimum, so k is the reach of the fillet.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return glm::mix(b, a, h) - k * h * (1.0f - h);
}

float capsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float r) {
    const glm::vec3 pa = p - a, ba = b - a;
    // The clamped projection of p onto the axis, which gives the round ends. The points a and b
    // must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A capsule whose radius runs from ra at a to rb at b.
float taperedCapsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float ra,
                     float rb) {
    const glm::vec3 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - glm::mix(ra, rb, h);
}

float ellipsoid(const glm::vec3& p, const glm::vec3& centre, const glm::vec3& radii) {
    const glm::vec3 q = (p - centre) / radii;
    const float k0 = glm::length(q);
    const float k1 = glm::length(q / radii);
    // An estimate that is zero on the surface and has the right sign on both sides; it is exact
    // for a sphere. At the centre k1 is zero, so the smallest radius is returned as the depth.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, std::min(radii.y, radii.z));
}

float roundBox(const glm::vec3& p, const glm::vec3& centre, const glm::vec3& half, float r) {
    // The box is shrunk by r and grown again by the final subtraction, so `half` is the full outer
    // half size including the rounding. With half 0.5 and r 0.03, a point 0.6 from the centre
    // along x gives 0.13 - 0.03 = 0.1.
    const glm::vec3 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - r;
}

// The robe: a flared cone from the hem to the waist, with folds.
float robe(const glm::vec3& p) {
    const float bottom = 0.32f, top = 1.35f;
    const float t = std::clamp((p.y - bottom) / (top - bottom), 0.0f, 1.0f);
    const float angle = std::atan2(p.x, p.z);
    // The factor 11 must stay a whole number, or the folds would not meet behind the figure, where
    // atan2 jumps between pi and -pi. They fade to nothing at the waist, where t is 1.
    const float folds = 0.018f * std::sin(angle * 11.0f + p.y * 2.0f) * (1.0f - t);
    const float radius = glm::mix(0.36f, 0.2f, std::pow(t, 0.8f)) + folds;
    // Stretching z makes the robe flatter from front to back. It also makes the value grow up to
    // 1.2 times too fast, which the factor 0.8 below offsets so that blends keep about their
    // intended width.
    const float radial = std::sqrt(p.x * p.x + (p.z * 1.2f) * (p.z * 1.2f)) - radius;
    const float vertical = std::max(bottom - p.y, p.y - top);
    return std::max(radial * 0.8f, vertical);
}

} // namespace

float statueDistance(const glm::vec3& p) {
    // Plinth with a chamfered top step.
    float d = roundBox(p, {0.0f, 0.12f, 0.0f}, {0.5f, 0.12f, 0.5f}, 0.03f);
    // Spans y from 0.23 to 0.35, so it overlaps the lower block, and the robe's hem at 0.32 sinks
    // into it.
    d = std::min(d, roundBox(p, {0.0f, 0.29f, 0.0f}, {0.42f, 0.06f, 0.42f}, 0.02f));
    // Body.
    float body = robe(p);
    body = smoothUnion(body, ellipsoid(p, {0.0f, 1.52f, 0.0f}, {0.23f, 0.32f, 0.15f}), 0.06f);
    body = smoothUnion(body, capsule(p, {-0.2f, 1.76f, 0.0f}, {0.2f, 1.76f, 0.0f}, 0.085f), 0.05f);
    body = smoothUnion(body, capsule(p, {0.0f, 1.78f, 0.0f}, {0.0f, 1.93f, 0.01f}, 0.055f), 0.03f);
    // Belt.
    const glm::vec2 beltQ(std::sqrt(p.x * p.x + (p.z * 1.25f) * (p.z * 1.25f)) - 0.215f,
                          p.y - 1.3f);
    body = std::min(body, glm::length(beltQ) - 0.025f);
    // Head with a hood, face open to the front.
    const float head = ellipsoid(p, {0.0f, 2.04f, 0.02f}, {0.095f, 0.125f, 0.11f});
    const float nose = capsule(p, {0.0f, 2.05f, 0.115f}, {0.0f, 2.0f, 0.13f}, 0.014f);
    float hood = ellipsoid(p, {0.0f, 2.06f, -0.01f}, {0.14f, 0.17f, 0.15f});
    // Cuts an opening in the front of the hood. The head is joined after the cut, so the cut
    // leaves the face whole.
    hood = std::max(hood, -ellipsoid(p, {0.0f, 2.03f, 0.1f}, {0.1f, 0.14f, 0.1f}));
    body = smoothUnion(body, std::min(smoothUnion(head, nose, 0.01f), hood), 0.03f);
    // Arms reaching forward to the sword's grip.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder(side * 0.24f, 1.74f, 0.0f), elbow(side * 0.29f, 1.46f, 0.1f);
        const glm::vec3 hand(side * 0.045f, 1.3f, 0.27f);
        body = smoothUnion(body, taperedCapsule(p, shoulder, elbow, 0.075f, 0.06f), 0.04f);
        body = smoothUnion(body, taperedCapsule(p, elbow, hand, 0.06f, 0.045f), 0.03f);
        body = smoothUnion(
            body, ellipsoid(p, hand + glm::vec3(0.0f, 0.0f, 0.01f), {0.045f, 0.055f, 0.05f}),
            0.02f);
    }
    d = smoothUnion(d, body, 0.03f);
    // Sword, point down on the plinth: blade, guard, grip and pommel.
    const glm::vec3 s = p - glm::vec3(0.0f, 0.0f, 0.3f);
    // Half the blade's width: 0.01 up to y = 0.35, growing to 0.045 at y = 0.5, which forms the
    // point. The blade starts at 0.34, just inside the plinth's top at 0.35.
    const float bladeWidth = glm::mix(0.01f, 0.045f, std::clamp((s.y - 0.35f) / 0.15f, 0.0f, 1.0f));
    float sword = roundBox(s, {0.0f, 0.77f, 0.0f}, {bladeWidth, 0.43f, 0.012f}, 0.004f);
    sword = std::min(sword, roundBox(s, {0.0f, 1.21f, 0.0f}, {0.16f, 0.02f, 0.025f}, 0.01f));
    sword = std::min(sword, capsule(s, {0.0f, 1.22f, 0.0f}, {0.0f, 1.38f, 0.0f}, 0.022f));
    sword = std::min(sword, glm::length(s - glm::vec3(0.0f, 1.41f, 0.0f)) - 0.035f);
    d = std::min(d, sword);
    // Weathering: a little surface noise everywhere.
    return d + 0.004f * (noise3(p * 40.0f, 91u) - 0.5f);
}

glm::mat4 statueModelFromFigure() {
    // Figure up (y) becomes model z, figure forward (z) becomes model -x.
    glm::mat4 m(0.0f);
    // Each entry is a column, the image of one figure axis. This is a pure rotation with
    // determinant 1, so the transform leaves the winding alone. The point (0, 2, 0.3) ends at
    // (-12, 0, 80) after the scaling by 40.
    m[0] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f); // figure x
    m[1] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);  // figure y
    m[2] = glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f); // figure z
    m[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return glm::scale(glm::mat4(1.0f), glm::vec3(40.0f)) * m;
}

MeshData buildStatue(float cell) {
    // The box must leave room around the figure, because meshSurface builds no faces in its
    // outermost layer. Below the plinth that room is only 0.02, so `cell` has to stay well under
    // that for a closed base. The uvs are made here in metres and do not change with the later
    // scaling.
    MeshData mesh =
        meshSurface(statueDistance, {-0.55f, -0.02f, -0.55f}, {0.55f, 2.3f, 0.55f}, cell,
                    [](const glm::vec3& p) { return glm::vec2(p.x + p.z * 0.7f, p.y) * 1.5f; });
    mesh.name = "statue";
    mesh.material = "marble";
    mesh.transform(statueModelFromFigure());
    return mesh;
}

} // namespace assetgen
