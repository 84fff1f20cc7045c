/*
 * Merges vertices whose drawn bytes are equal and rewrites the indices to match. Each vertex is
 * packed into a key, and a hash map gives the key's place in the merged array; the indices then
 * pass through the table of old to new places. Hash and equality read the same packed bytes, so
 * equal keys hash alike.
 */
#include "model/vertex_welding.h"

#include <cstring>
#include <unordered_map>

namespace vantreval {
namespace {

// The attributes the vertex arrays bind, as raw bytes: -0.0 and 0.0 stay
// apart, so merging never changes a value the shader sees.
struct DrawnAttributes {
    // Holds 12 + 12 + 8 + 16 + 16 = 64 bytes, exactly what the constructor writes. An attribute
    // added to one must be added to the other, or the comparison reads unset bytes or the copy
    // runs past the end.
    unsigned char
        bytes[sizeof(glm::vec3) * 2 + sizeof(glm::vec2) + sizeof(glm::ivec4) + sizeof(glm::vec4)];

    explicit DrawnAttributes(const Vertex& v) {
        unsigned char* at = bytes;
        const auto put = [&at](const auto& value) {
            std::memcpy(at, &value, sizeof(value));
            at += sizeof(value);
        };
        put(v.position);
        put(v.normal);
        put(v.texCoords);
        put(v.boneIds);
        put(v.weights);
    }
    bool operator==(const DrawnAttributes& other) const {
        return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
    }
};

struct HashAttributes {
    std::size_t operator()(const DrawnAttributes& a) const {
        std::size_t hash = 1469598103934665603ull; // FNV-1a
        for (unsigned char byte : a.bytes)
            hash = (hash ^ byte) * 1099511628211ull;
        return hash;
    }
};

} // namespace

WeldedVertices weldIdenticalVertices(const std::vector<Vertex>& vertices,
                                     const std::vector<unsigned int>& indices) {
    WeldedVertices welded;
    for (unsigned int index : indices)
        if (index >= vertices.size()) return {vertices, indices}; // not ours to repair
    std::unordered_map<DrawnAttributes, unsigned int, HashAttributes> seen;
    seen.reserve(vertices.size());
    std::vector<unsigned int> remap(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The value offered is the next free place in the merged array, which is right only
        // because a new vertex is appended straight afterwards. Vertices A, B, A leave A, B and
        // the table 0, 1, 0.
        const auto [at, added] = seen.try_emplace(
            DrawnAttributes(vertices[i]), static_cast<unsigned int>(welded.vertices.size()));
        if (added) welded.vertices.push_back(vertices[i]);
        remap[i] = at->second;
    }
    welded.indices.reserve(indices.size());
    for (unsigned int index : indices)
        welded.indices.push_back(remap[index]);
    return welded;
}

} // namespace vantreval
