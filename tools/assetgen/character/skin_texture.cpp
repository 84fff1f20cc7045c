/*
 * Paints a square RGBA image by walking the mesh's triangles through their texture layout. Each
 * texel centre inside a triangle is mapped back to a model-space point, and the colour follows
 * from that point and the triangle's body part. Because colour depends on position and not on
 * texture coordinates, a pattern runs on across chart seams within one part. The painters test
 * regions in order and return at the first match, so the order of their tests is the layering.
 * Once the triangles are painted, chart edges are grown outwards; compression is a separate step
 * the caller runs afterwards.
 */
#include "assetgen/character/skin_texture.h"

#include "assetgen/textures/dds_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace assetgen::character {

namespace {

using Colour = glm::vec3; // 0..255

// Cheap deterministic value noise, so fabric and leather are not flat.
float hashNoise(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products hash the
    // same on each platform; signed products could overflow, which is undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Returns -0.5 to 0.5, so a factor of 12 shifts a colour by at most 6, equally in all three
// channels. Cells are 1 / scale wide: scale 2 gives half-centimetre grains. Flooring before the
// cast keeps the cells around zero as wide as the others. x and z share one hash coordinate, so
// moving 7 cells in x and -1 in z finds the same value.
float grain(const glm::vec3& p, float scale, int seed) {
    return hashNoise(static_cast<int>(std::floor(p.x * scale)) +
                         static_cast<int>(std::floor(p.z * scale)) * 7,
                     static_cast<int>(std::floor(p.y * scale)), seed) -
           0.5f;
}

const Colour skinColour{214, 168, 132};
const Colour hair{58, 38, 24};
const Colour tunic{62, 88, 54};
const Colour linen{176, 158, 120};
const Colour leatherColour{112, 74, 42};
const Colour trousers{92, 78, 60};
const Colour bootColour{64, 43, 30};
const Colour sole{28, 22, 18};
const Colour metal{186, 160, 92};

// `half` is half the band's width and both ends count: near(y, 101.5, 2.5) covers 99 to 104.
bool near(float value, float centre, float half) {
    return std::abs(value - centre) <= half;
}

Colour headColour(const glm::vec3& p) {
    const float faceSide = p.z; // the face is at +z
    // In front the hairline sits at 177.5 and sinks slightly to the sides, to 176.6 at x = 6.
    // Behind z = 2 it follows z, so hair reaches lower towards the back: down to 155 at z = -8.
    const float hairline = faceSide > 2.0f ? 177.5f - 0.15f * std::abs(p.x) : 163.0f + faceSide;
    if (p.y > hairline) return hair + 12.0f * grain(p, 2.0f, 11);
    if (faceSide > 6.0f) {
        for (float eye : {3.3f, -3.3f}) {
            const float dx = p.x - eye, dy = p.y - 171.3f;
            // An ellipse about 1.6 by 0.74 in half-axes. The iris inside it has a radius of about
            // 0.71, so it just fits the eye's height.
            if (dx * dx / 2.6f + dy * dy / 0.55f <= 1.0f) {
                if (dx * dx + dy * dy < 0.5f) return {40, 60, 70};
                return {235, 232, 225};
            }
            if (near(p.y, 173.8f, 0.45f) && near(p.x, eye, 1.9f)) return hair;
        }
        if (near(p.y, 164.6f, 0.4f) && near(p.x, 0.0f, 2.4f)) return {150, 72, 66};
        if (faceSide > 9.5f && near(p.y, 166.6f, 0.5f) && near(p.x, 0.0f, 1.0f))
            return skinColour * 0.8f; // nostrils
    }
    // Ears: darker ovals on both sides.
    if (std::abs(p.x) > 8.2f && near(p.y, 170.0f, 2.5f) && near(p.z, 1.0f, 1.6f))
        return skinColour * 0.85f;
    return skinColour + 6.0f * grain(p, 1.0f, 3);
}

// Works from the neck down, and each test relies on the returns above it. The neckline is a V that
// opens upwards from y = 140: at y = 145 it reaches 4 cm to either side.
Colour torsoColour(const glm::vec3& p) {
    if (p.y > 151.0f) return skinColour;
    if (p.y > 147.5f || (p.z > 0 && p.y > 140.0f && std::abs(p.x) < (p.y - 140.0f) * 0.8f))
        return linen; // collar and the shirt in the neckline
    if (near(p.y, 101.5f, 2.5f)) {
        if (p.z > 8.0f && near(p.x, 0.0f, 2.5f)) return metal; // buckle
        return leatherColour * 0.8f + 6.0f * grain(p, 3.0f, 5);
    }
    // The belt from 99 to 104 has already returned, so this takes what lies below it and the tunic
    // starts above it.
    if (p.y < 99.0f) return trousers + 8.0f * grain(p, 2.0f, 7);
    Colour c = tunic + 10.0f * grain(p, 2.5f, 9);
    if (p.z > 0 && near(p.x, 0.0f, 0.5f) && p.y > 112.0f) c *= 0.55f; // front seam
    // With the belt gone, this darkens only the strip from 104 up to 106.
    if (p.y < 104.0f + 2.0f) c *= 0.85f;                              // hem shadow
    // A strap across the chest, left shoulder to right hip.
    if (near(p.y - (118.0f + 0.9f * p.x), 0.0f, 2.2f))
        c = leatherColour + 8.0f * grain(p, 3.0f, 13);
    // The strap replaces `c` instead of tinting it, so it covers the seam and the hem shadow. It
    // has no z test and therefore runs round the back as well.
    return c;
}

Colour armColour(const glm::vec3& p) {
    if (p.y > 121.0f) return linen + 8.0f * grain(p, 2.5f, 15);
    if (p.y > 118.5f) return linen * 0.8f;
    Colour c = leatherColour + 10.0f * grain(p, 3.0f, 17); // bracers
    // The remainder is small only just above a multiple of 7, which gives half-centimetre bands
    // such as 112.0 to 112.5.
    if (near(std::fmod(p.y, 7.0f), 0.0f, 0.5f)) c *= 0.7f; // lacing
    return c;
}

Colour legColour(const glm::vec3& p) {
    if (p.y > 46.0f) {
        Colour c = trousers + 8.0f * grain(p, 2.0f, 19);
        // Knee wear spans y = 48.5 to 55.5, on the front of the leg only.
        if (near(p.y, 52.0f, 3.5f) && p.z > 2.0f) c *= 0.9f; // worn knees
        return c;
    }
    if (p.y > 42.5f) return bootColour * 1.35f; // boot cuff
    return bootColour + 6.0f * grain(p, 3.0f, 21);
}

Colour footColour(const glm::vec3& p) {
    if (p.y < 1.2f) return sole;
    return bootColour + 6.0f * grain(p, 3.0f, 23);
}

Colour colourOf(BodyPart part, const glm::vec3& p) {
    switch (part) {
    case BodyPart::Torso:
        return torsoColour(p);
    case BodyPart::Head:
        return headColour(p);
    case BodyPart::Arm:
        return armColour(p);
    case BodyPart::Hand:
        return skinColour + 5.0f * grain(p, 1.0f, 25);
    case BodyPart::Leg:
        return legColour(p);
    case BodyPart::Foot:
        return footColour(p);
    }
    // Reached only by a value outside the listed parts. Without a default label, compilers can
    // warn when a new part has no case.
    return skinColour;
}

// Copies painted texels into unpainted neighbours so filtering and block
// compression never pull in the background at a chart's edge.
void dilate(std::vector<std::uint8_t>& rgba, std::vector<bool>& painted, int size, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Marks go into a copy while `painted` stays as it was, so each pass grows the charts by
        // one texel. Marking in place would let the scan smear a colour along a whole row in one
        // pass.
        std::vector<bool> next = painted;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (painted[y * size + x]) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size || !painted[ny * size + nx])
                        continue;
                    std::memcpy(&rgba[(y * size + x) * 4], &rgba[(ny * size + nx) * 4], 4);
                    next[y * size + x] = true;
                    // The first painted neighbour wins, in the order right, left, below, above.
                    break;
                }
            }
        painted.swap(next);
    }
}

} // namespace

std::vector<std::uint8_t> paintSkinTexture(const SkinnedMesh& mesh) {
    const int size = skinTextureSize;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    // Makes the whole image opaque, including texels that no triangle or dilation reaches.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    std::vector<bool> painted(static_cast<std::size_t>(size) * size, false);

    for (std::size_t t = 0; t < mesh.triangleParts.size(); ++t) {
        // Triangle t owns indices 3t to 3t + 2 and entry t of triangleParts, so both arrays must
        // keep the same order.
        const SkinVertex* v[3] = {&mesh.vertices[mesh.indices[3 * t]],
                                  &mesh.vertices[mesh.indices[3 * t + 1]],
                                  &mesh.vertices[mesh.indices[3 * t + 2]]};
        glm::vec2 uv[3];
        for (int k = 0; k < 3; ++k)
            uv[k] = v[k]->uv * static_cast<float>(size);
        // Twice the signed area in texels. The weights below divide by it, so its sign cancels and
        // either winding is filled; near-zero areas are skipped to avoid dividing by zero.
        const float area =
            (uv[1].x - uv[0].x) * (uv[2].y - uv[0].y) - (uv[2].x - uv[0].x) * (uv[1].y - uv[0].y);
        if (std::abs(area) < 1e-8f) continue;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({uv[0].x, uv[1].x, uv[2].x}))));
        const int x1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({uv[0].x, uv[1].x, uv[2].x}))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({uv[0].y, uv[1].y, uv[2].y}))));
        const int y1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({uv[0].y, uv[1].y, uv[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 c(x + 0.5f, y + 0.5f);
                const float w1 = ((c.x - uv[0].x) * (uv[2].y - uv[0].y) -
                                  (uv[2].x - uv[0].x) * (c.y - uv[0].y)) /
                                 area;
                const float w2 = ((uv[1].x - uv[0].x) * (c.y - uv[0].y) -
                                  (c.x - uv[0].x) * (uv[1].y - uv[0].y)) /
                                 area;
                const float w0 = 1.0f - w1 - w2;
                // The small slack lets both triangles claim a centre on their shared edge, so
                // rounding leaves no gap there; the later triangle's colour stays.
                if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                const glm::vec3 p = w0 * v[0]->position + w1 * v[1]->position + w2 * v[2]->position;
                // Grain and scaling can leave 0 to 255, and the narrowing to a byte below would
                // wrap such values.
                const Colour colour = glm::clamp(colourOf(mesh.triangleParts[t], p), 0.0f, 255.0f);
                std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                for (int k = 0; k < 3; ++k)
                    texel[k] = static_cast<std::uint8_t>(std::lround(colour[k]));
                painted[static_cast<std::size_t>(y) * size + x] = true;
            }
    }
    // Eight passes give a border of up to eight texels, the width of two 4 x 4 DXT1 blocks.
    dilate(rgba, painted, size, 8);
    return rgba;
}

std::string encodeDxt1Dds(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // One level: the game builds the skin's mipmaps itself after the upload.
    return ddsBytesFromLevels({ByteImage{width, height, 4, rgba}}, DxtFormat::Dxt1);
}

} // namespace assetgen::character
