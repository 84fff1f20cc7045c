#include "app/game/plan_maze_model.h"

#include "level/maze_geometry.h"

#include <utility>
#include <vector>

namespace vantreval {
namespace {

std::vector<Vertex> vertices(const level::MeshData& mesh) {
    std::vector<Vertex> out(mesh.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = mesh.normals[i];
        // As the model import hands them over from a file (it flips v), so
        // the textures stand as they do on the shipped maze's file.
        out[i].texCoords = glm::vec2(mesh.uvs[i].x, 1.0f - mesh.uvs[i].y);
    }
    return out;
}

// Floor meshes lie flat on the ground; the walls stand up (or, a piece with
// only wall tops, lie flat at the walls' height).
bool liesOnTheGround(const Mesh& mesh) {
    return !mesh.bounds.empty() && mesh.bounds.max.y - mesh.bounds.min.y < 0.5f &&
           mesh.bounds.max.y < 0.5f;
}

// Cells a side of a piece: small enough that a corridor's view leaves most
// of the maze out, large enough that the draws stay few.
constexpr int pieceCells = 8;

} // namespace

void useMazeOfPlan(Model& maze, const level::LevelPlan& plan) {
    std::vector<MeshTexture> wallTextures, floorTextures;
    for (const Mesh& mesh : maze.meshes)
        (liesOnTheGround(mesh) ? floorTextures : wallTextures) = mesh.textures;
    std::vector<Mesh> meshes;
    for (const level::MazeMeshes& piece : level::buildMazePieces(plan.layout, pieceCells)) {
        if (!piece.walls.indices.empty())
            meshes.emplace_back(vertices(piece.walls), piece.walls.indices, wallTextures);
        if (!piece.floor.indices.empty())
            meshes.emplace_back(vertices(piece.floor), piece.floor.indices, floorTextures);
    }
    maze.meshes = std::move(meshes);
}

} // namespace vantreval
