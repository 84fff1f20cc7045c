/*
 * Builds the body from closed tubes that overlap at the joints instead of being welded together.
 * Each part is a recipe of rings, a texture rectangle and a function from position to bone
 * weights; addTube sweeps vertices round the rings, weights them and joins neighbouring rings with
 * triangles. Limbs are described once and mirrored by a side factor of 1 or -1. Normals come last,
 * because they are summed from the finished triangles of all tubes. skinPositions is separate and
 * moves the finished vertices by given bone matrices.
 */
#include "assetgen/character/body_mesh.h"

#include "assetgen/character/skeleton.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace assetgen::character {

namespace {

constexpr float pi = 3.14159265358979f;
// A ring has segments + 1 = 23 vertices: the first and last share a place but carry opposite ends
// of the u range, so the texture does not run backwards across the last strip.
constexpr int segments = 22; // around every tube

// An end ring needs both radii at 0 to shrink to a point, but only radiusFront is tested when
// triangles are left out.
struct Ring {
    glm::vec3 centre{0.0f};
    float radiusSide = 0.0f;  // across the tube, sideways
    float radiusFront = 0.0f; // across the tube, towards the front hint; 0 closes the tube
};

// Corners in image space. Left and right limbs use the same rectangle and so share their texels.
struct UvRect {
    float x0, y0, x1, y1;
};

using Influences = std::vector<std::pair<int, float>>;

// Needs at least two rings, neighbouring centres that differ, and a frontHint not parallel to the
// tube; otherwise addTube would normalise a zero vector. extraRadius may be empty.
struct TubeShape {
    BodyPart part;
    std::vector<Ring> rings;
    glm::vec3 frontHint{0.0f, 0.0f, 1.0f};
    UvRect uv;
    std::function<Influences(const glm::vec3&)> influences;
    std::function<float(float angleFromFront, const glm::vec3&)> extraRadius;
};

// Smoothstep from 0 at edge0 to 1 at edge1. The edges may be given in falling order: smooth(95,
// 84, y) is 0 at y = 95, 0.5 at 89.5 and 1 at 84. They must not be equal.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

int bone(const std::string& name) {
    return boneIndex(name);
}

// Walks down (or along) a chain: `bones[i]` owns the coordinate range up to
// `bounds[i]`; across each bound the weight fades over +-halfWidth.
Influences chainInfluences(float coordinate, const std::vector<int>& bones,
                           const std::vector<float>& bounds, float halfWidth, bool descending) {
    // Negating both sides turns a falling chain into a rising one, so one comparison serves both.
    // `bones` needs one entry more than `bounds`, and bounds should lie at least 2 * halfWidth
    // apart, or the weights jump where two fades overlap.
    const float x = descending ? -coordinate : coordinate;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const float b = descending ? -bounds[i] : bounds[i];
        if (x < b + halfWidth) {
            // For an arm vertex at y = 114.5 with bounds {147, 116, 91} and halfWidth 3, the
            // second bound matches: t = 4.5 / 6 = 0.75 and f is about 0.84, so Arm gets 0.16 and
            // ForeArm 0.84.
            const float f = smooth(b - halfWidth, b + halfWidth, x);
            if (f <= 0.0f) return {{bones[i], 1.0f}};
            return {{bones[i], 1.0f - f}, {bones[i + 1], f}};
        }
    }
    return {{bones.back(), 1.0f}};
}

// Scaling the base by 1 - amount keeps the total at 1. An extraBone already in the base would
// appear twice; assignInfluences adds such pairs up.
Influences blend(const Influences& base, int extraBone, float amount) {
    Influences out;
    for (const auto& [b, w] : base)
        out.push_back({b, w * (1.0f - amount)});
    if (amount > 0.0f) out.push_back({extraBone, amount});
    return out;
}

// Merges repeated bones, drops negligible weights and keeps the four largest. Slots left over stay
// at -1, which readers of the vertex take as unused. At least one weight must survive, as the
// total is divided by below.
void assignInfluences(SkinVertex& vertex, Influences influences) {
    std::map<int, float> merged;
    for (const auto& [b, w] : influences)
        if (w > 1e-4f) merged[b] += w;
    std::vector<std::pair<int, float>> sorted(merged.begin(), merged.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    if (sorted.size() > 4) sorted.resize(4);
    float total = 0.0f;
    for (const auto& entry : sorted)
        total += entry.second;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        vertex.bones[i] = sorted[i].first;
        // Dividing by the kept total restores a sum of 1: of 0.5, 0.2, 0.15, 0.1 and 0.05 the last
        // is cut, and 0.5 becomes 0.5 / 0.95, about 0.53.
        vertex.weights[i] = sorted[i].second / total;
    }
}

void addTube(SkinnedMesh& mesh, const TubeShape& recipe) {
    const std::size_t ringCount = recipe.rings.size();
    // Distance along the centre line, used for the v coordinate so that unevenly spaced rings do
    // not stretch the texture. Centres at y = 82, 84 and 88 give 0, 2 and 6.
    std::vector<float> along(ringCount, 0.0f);
    for (std::size_t r = 1; r < ringCount; ++r)
        along[r] = along[r - 1] + glm::length(recipe.rings[r].centre - recipe.rings[r - 1].centre);
    const float length = along.back();

    // Indices are offset by the vertices of the tubes added before this one.
    const unsigned base = static_cast<unsigned>(mesh.vertices.size());
    for (std::size_t r = 0; r < ringCount; ++r) {
        const Ring& ring = recipe.rings[r];
        // The direction at a ring is taken from its two neighbours; at either end the missing
        // neighbour is replaced by the ring itself.
        const glm::vec3 next = recipe.rings[std::min(r + 1, ringCount - 1)].centre;
        const glm::vec3 previous = recipe.rings[r == 0 ? 0 : r - 1].centre;
        const glm::vec3 tangent = glm::normalize(next - previous);
        // Removing the part of the hint that lies along the tube leaves a front direction at right
        // angles to it, so rings stay perpendicular to a bent centre line.
        const glm::vec3 front =
            glm::normalize(recipe.frontHint - tangent * glm::dot(tangent, recipe.frontHint));
        const glm::vec3 side = glm::cross(front, tangent);
        for (int j = 0; j <= segments; ++j) {
            // Angle 0 is the back, so the texture seam runs down the back.
            const float angle = 2.0f * pi * static_cast<float>(j) / segments;
            const float fromFront = angle - pi;
            SkinVertex vertex;
            float radiusFront = ring.radiusFront;
            // The bulge is skipped on closed rings, which must remain a single point.
            if (recipe.extraRadius && radiusFront > 0.0f)
                radiusFront += recipe.extraRadius(fromFront, ring.centre);
            vertex.position = ring.centre - front * (radiusFront * std::cos(angle)) +
                              side * (ring.radiusSide * std::sin(angle));
            vertex.uv = {recipe.uv.x0 +
                             (recipe.uv.x1 - recipe.uv.x0) * static_cast<float>(j) / segments,
                         recipe.uv.y0 + (recipe.uv.y1 - recipe.uv.y0) * along[r] / length};
            // Weights are taken from the final position, bulge included.
            assignInfluences(vertex, recipe.influences(vertex.position));
            mesh.vertices.push_back(vertex);
        }
    }
    auto index = [&](std::size_t r, int j) {
        return base + static_cast<unsigned>(r * (segments + 1) + static_cast<std::size_t>(j));
    };
    auto addTriangle = [&](unsigned a, unsigned b, unsigned c, const glm::vec3& centre) {
        const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
                        pc = mesh.vertices[c].position;
        const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        const glm::vec3 outward = (pa + pb + pc) / 3.0f - centre;
        // The winding is settled by geometry: the face must point away from the middle of its
        // band. This lets tubes run up, down or forwards and be mirrored without turning inside
        // out, and computeNormals relies on it for the sign of its normals.
        if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
        mesh.triangleParts.push_back(recipe.part);
    };
    for (std::size_t r = 0; r + 1 < ringCount; ++r) {
        // Each quad is split into a-b-c, with an edge on this ring, and a-c-d, with an edge on the
        // next. On a closed ring that edge has no length, so its triangle is left out. The torso's
        // 16 rings give 13 bands of 44 triangles and two end bands of 22, 616 in all.
        const bool poleHere = recipe.rings[r].radiusFront == 0.0f;
        const bool poleNext = recipe.rings[r + 1].radiusFront == 0.0f;
        const glm::vec3 centre = (recipe.rings[r].centre + recipe.rings[r + 1].centre) * 0.5f;
        for (int j = 0; j < segments; ++j) {
            const unsigned a = index(r, j), b = index(r, j + 1), c = index(r + 1, j + 1),
                           d = index(r + 1, j);
            if (!poleHere) addTriangle(a, b, c, centre);
            if (!poleNext) addTriangle(a, c, d, centre);
        }
    }
}

// Smooth normals, shared by every vertex at the same place (tube seams, poles).
void computeNormals(SkinnedMesh& mesh) {
    // Positions are matched to a thousandth of a unit, since the sine and cosine at both ends of a
    // ring differ by rounding and an exact comparison would split the seam.
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f),
                               std::lround(p.z * 1000.0f));
    };
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
        // weigh more in the shared normal.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (const glm::vec3& p : {a, b, c})
            sums[key(p)] += n;
    }
    for (SkinVertex& v : mesh.vertices) {
        const glm::vec3 n = sums[key(v.position)];
        // Faces that cancel out leave a zero sum, which cannot be normalised; such a vertex points
        // up.
        v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

std::vector<Ring> rings(std::initializer_list<std::array<float, 5>> rows) {
    std::vector<Ring> out;
    for (const auto& r : rows)
        out.push_back({{r[0], r[1], r[2]}, r[3], r[4]});
    return out;
}

// Parts are described on the left (+X); the right side is their mirror image.
void placeOnSide(TubeShape& recipe, float side) {
    // Only the centre needs flipping: the rings are symmetric and addTube corrects the winding.
    // The bone names in `influences` must be chosen for the same side.
    for (Ring& r : recipe.rings)
        r.centre.x *= side;
}

std::string sidePrefix(float side) {
    return side > 0 ? "Left" : "Right";
}

TubeShape torso() {
    TubeShape recipe{BodyPart::Torso, {}, {0, 0, 1}, {0.0f, 0.0f, 0.5f, 0.5f}, {}, {}};
    // x, y, z, radius sideways, radius front
    recipe.rings = rings({{0, 82, 0, 0, 0},
                          {0, 84, 0, 8, 7},
                          {0, 88, 0, 13.5f, 10},
                          {0, 95, 0, 16.5f, 11.5f},
                          {0, 103, 0.5f, 16, 11},
                          {0, 110, 1, 14.5f, 10.5f},
                          {0, 118, 1.5f, 15, 11},
                          {0, 126, 1.5f, 16.5f, 12},
                          {0, 134, 1, 18, 12.5f},
                          {0, 141, 0, 18.5f, 11.5f},
                          {0, 146, -0.5f, 17, 10},
                          {0, 149, -0.5f, 13, 8.5f},
                          {0, 151.5f, 0, 7.5f, 6.5f},
                          {0, 154, 0.5f, 5.5f, 5.5f},
                          {0, 160, 0.5f, 5.2f, 5.2f},
                          {0, 164, 0.5f, 0, 0}});
    recipe.influences = [](const glm::vec3& p) {
        Influences w = chainInfluences(
            p.y, {bone("Hips"), bone("Spine"), bone("Spine1"), bone("Spine2"), bone("Neck")},
            {104, 116, 130, 152}, 4.0f, false);
        // Switching sides at x = 0 makes no jump, because both weights below are zero near the
        // middle.
        const bool left = p.x > 0.0f;
        // Pulls the upper outer torso along with the shoulder, by at most 0.6. At |x| = 13 and y =
        // 145 the factors are 0.5 and 1, giving 0.3.
        const float shoulder = smooth(9, 17, std::abs(p.x)) * smooth(136, 145, p.y) * 0.6f;
        w = blend(w, bone(left ? "LeftShoulder" : "RightShoulder"), shoulder);
        // Fades in downwards from y = 95 to 84, so the hip area follows the thigh by up to half.
        const float thigh = smooth(95, 84, p.y) * smooth(3, 10, std::abs(p.x)) * 0.5f;
        return blend(w, bone(left ? "LeftUpLeg" : "RightUpLeg"), thigh);
    };
    return recipe;
}

TubeShape head() {
    TubeShape recipe{BodyPart::Head, {}, {0, 0, 1}, {0.5f, 0.0f, 0.75f, 0.25f}, {}, {}};
    recipe.rings = rings({{0, 156.5f, 1.5f, 0, 0},
                          {0, 158, 2, 4.5f, 5},
                          {0, 161, 2.5f, 7, 8.5f},
                          {0, 164, 2, 8.3f, 9.8f},
                          {0, 168, 1.5f, 9, 10.5f},
                          {0, 173, 1, 9.4f, 10.8f},
                          {0, 178, 0.5f, 9.2f, 10.3f},
                          {0, 182, 0.3f, 7.8f, 8.8f},
                          {0, 185, 0, 4.8f, 5.5f},
                          {0, 186.5f, 0, 0, 0}});
    recipe.influences = [](const glm::vec3& p) {
        return chainInfluences(p.y, {bone("Neck"), bone("Head")}, {160}, 2.0f, false);
    };
    // A nose in the middle of the face.
    recipe.extraRadius = [](float fromFront, const glm::vec3& centre) {
        // A half sine wave between y = 165 and 172, narrowed round the front by the exponential.
        // Only the ring at y = 168 falls inside: its front vertex moves out by about 1.75 and the
        // ones beside it by about 0.34.
        const float height = std::max(0.0f, std::sin(pi * (centre.y - 165.0f) / 7.0f));
        return centre.y > 165.0f && centre.y < 172.0f
                   ? 1.8f * height * std::exp(-(fromFront * fromFront) / 0.05f)
                   : 0.0f;
    };
    return recipe;
}

TubeShape arm(float s) {
    TubeShape recipe{BodyPart::Arm, {}, {0, 0, 1}, {0.5f, 0.25f, 1.0f, 0.5f}, {}, {}};
    recipe.rings = rings({{16.0f, 149.5f, -1, 0, 0},
                          {17.2f, 148.0f, -1, 5.0f, 5.2f},
                          {18.5f, 145, -1, 6.0f, 6.3f},
                          {19, 138, -1.2f, 6, 6.2f},
                          {19.7f, 128, -1.8f, 5.3f, 5.5f},
                          {20.3f, 119, -2.3f, 4.5f, 4.8f},
                          {20.5f, 116, -2.5f, 4.3f, 4.5f},
                          {20.8f, 111, -2, 4.6f, 4.9f},
                          {21.3f, 103, -0.7f, 4.3f, 4.6f},
                          {21.8f, 95, 0.5f, 3.6f, 3.9f},
                          {22, 91.5f, 1, 3.3f, 3.5f},
                          {22.1f, 89.5f, 1.1f, 3.0f, 3.3f},
                          {22.1f, 88, 1.2f, 0, 0}});
    placeOnSide(recipe, s);
    const std::string p = sidePrefix(s);
    // The prefix is captured by value because the function outlives this call. The order is
    // descending, as y falls from shoulder to hand.
    recipe.influences = [p](const glm::vec3& v) {
        return chainInfluences(
            v.y, {bone(p + "Shoulder"), bone(p + "Arm"), bone(p + "ForeArm"), bone(p + "Hand")},
            {147, 116, 91}, 3.0f, true);
    };
    return recipe;
}

TubeShape hand(float s) {
    TubeShape recipe{BodyPart::Hand, {}, {0, 0, 1}, {0.75f, 0.0f, 1.0f, 0.25f}, {}, {}};
    // The front radius exceeds the side radius in the open rings, so the hand is flat against the
    // body's side. Its top reaches up inside the end of the arm and hides the join.
    recipe.rings = rings({{22.1f, 91, 1.2f, 0, 0},
                          {22.2f, 90, 1.3f, 2.5f, 3.3f},
                          {22.4f, 86.5f, 1.6f, 2.7f, 4.4f},
                          {22.6f, 82, 2.0f, 2.5f, 4.6f},
                          {22.7f, 78.5f, 2.3f, 2.1f, 4.2f},
                          {22.8f, 75.8f, 2.5f, 1.8f, 3.6f},
                          {22.8f, 74.3f, 2.6f, 1.3f, 2.6f},
                          {22.8f, 73.3f, 2.6f, 0, 0}});
    placeOnSide(recipe, s);
    const std::string p = sidePrefix(s);
    recipe.influences = [p](const glm::vec3& v) {
        return chainInfluences(v.y, {bone(p + "ForeArm"), bone(p + "Hand")}, {90}, 1.5f, true);
    };
    return recipe;
}

TubeShape leg(float s) {
    TubeShape recipe{BodyPart::Leg, {}, {0, 0, 1}, {0.0f, 0.5f, 0.5f, 1.0f}, {}, {}};
    recipe.rings = rings({{9, 101, 0, 0, 0},
                          {9.2f, 98, 0, 7.5f, 8},
                          {9.5f, 93, 0.2f, 9, 9.5f},
                          {9.7f, 84, 0.8f, 8.3f, 8.8f},
                          {9.9f, 72, 1.2f, 7.2f, 7.6f},
                          {10, 60, 1.4f, 6.0f, 6.5f},
                          {10, 51, 1.5f, 5.4f, 5.9f},
                          {10, 44, 0.8f, 5.6f, 6.2f},
                          {10, 36, -0.5f, 5.6f, 6.3f},
                          {10, 26, -1.2f, 4.8f, 5.2f},
                          {10, 16, -1.8f, 4.2f, 4.6f},
                          {10, 10, -2, 4.2f, 4.6f},
                          {10, 7, -2, 3.8f, 4.0f},
                          {10, 5.5f, -2, 0, 0}});
    placeOnSide(recipe, s);
    const std::string p = sidePrefix(s);
    recipe.influences = [p](const glm::vec3& v) {
        // Each bound is the middle of an 8 unit fade: at y = 51 UpLeg and Leg have half each,
        // while above y = 100 the vertex follows Hips alone.
        return chainInfluences(v.y,
                               {bone("Hips"), bone(p + "UpLeg"), bone(p + "Leg"), bone(p + "Foot")},
                               {96, 51, 10}, 4.0f, true);
    };
    return recipe;
}

TubeShape foot(float s) {
    // This tube runs along Z, so the front hint is +Y; the usual +Z would be nearly parallel to
    // it. The front radius is therefore the foot's height, and the texture seam lies under the
    // sole.
    TubeShape recipe{BodyPart::Foot, {}, {0, 1, 0}, {0.5f, 0.5f, 0.75f, 0.75f}, {}, {}};
    // Rings run heel to toe; the sole stays on y = 0.
    recipe.rings = rings({{10, 4.5f, -8.5f, 0, 0},
                          {10, 3.8f, -7, 3.4f, 3.8f},
                          {10, 5.5f, -4, 4.4f, 5.5f},
                          {10, 6.0f, 0, 4.7f, 6.0f},
                          {10, 4.2f, 5, 4.9f, 4.2f},
                          {10, 3.2f, 11, 5.1f, 3.2f},
                          {10, 2.6f, 16, 4.6f, 2.6f},
                          {10, 2.1f, 19, 3.4f, 2.1f},
                          {10, 1.8f, 20.5f, 0, 0}});
    placeOnSide(recipe, s);
    const std::string p = sidePrefix(s);
    recipe.influences = [p](const glm::vec3& v) {
        Influences w =
            chainInfluences(v.z, {bone(p + "Foot"), bone(p + "ToeBase")}, {10}, 2.5f, false);
        // The top of the foot follows the shin by up to 0.4 so that it bends with the ankle: at y
        // = 12 and z = 0, Foot has 0.6 and Leg 0.4.
        return blend(w, bone(p + "Leg"), 0.4f * smooth(7, 12, v.y));
    };
    return recipe;
}

} // namespace

SkinnedMesh buildAdventurerMesh() {
    SkinnedMesh mesh;
    addTube(mesh, torso());
    addTube(mesh, head());
    for (float s : {1.0f, -1.0f}) {
        addTube(mesh, arm(s));
        addTube(mesh, hand(s));
        addTube(mesh, leg(s));
        addTube(mesh, foot(s));
    }
    computeNormals(mesh);
    return mesh;
}

// Linear blend skinning. `skinning` is indexed by bone and must cover each bone the mesh uses.
// Weights sum to 1, so affine matrices leave w at 1 and it can be dropped; normals are not moved.
std::vector<glm::vec3> skinPositions(const SkinnedMesh& mesh,
                                     const std::vector<glm::mat4>& skinning) {
    std::vector<glm::vec3> out;
    out.reserve(mesh.vertices.size());
    for (const SkinVertex& v : mesh.vertices) {
        glm::vec4 p(0.0f);
        for (int i = 0; i < 4; ++i)
            if (v.bones[i] >= 0)
                p += v.weights[i] * (skinning[v.bones[i]] * glm::vec4(v.position, 1));
        out.push_back(glm::vec3(p));
    }
    return out;
}

} // namespace assetgen::character
