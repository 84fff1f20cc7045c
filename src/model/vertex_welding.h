#pragma once
// Vertices that the importer repeats for every triangle (an OBJ file gives
// each face corner its own) are merged before they go to the GPU: a software
// rasteriser shades every vertex in the buffer on the CPU, and equal vertices
// shade to equal results, so the picture stays exactly the same.
#include "model/vertex.h"

#include <vector>

namespace vantreval {

struct WeldedVertices {
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices; // the same triangles, in the same order
};

// Merges vertices whose drawn attributes (position, normal, texture
// coordinate, bone ids and weights) are bit for bit equal. With an index past
// the vertices, nothing is merged.
WeldedVertices weldIdenticalVertices(const std::vector<Vertex>& vertices,
                                     const std::vector<unsigned int>& indices);

} // namespace vantreval
