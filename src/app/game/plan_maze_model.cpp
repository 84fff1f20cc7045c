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
        out[i].texCoords = mesh.uvs[i];
    }
    return out;
}

// The floor is the flat one of the shipped maze's meshes, the walls stand up.
bool flat(const Mesh& mesh) {
    return !mesh.bounds.empty() && mesh.bounds.max.y - mesh.bounds.min.y < 0.5f;
}

} // namespace

void useMazeOfPlan(Model& maze, const level::LevelPlan& plan) {
    std::vector<MeshTexture> wallTextures, floorTextures;
    for (const Mesh& mesh : maze.meshes)
        (flat(mesh) ? floorTextures : wallTextures) = mesh.textures;
    const level::MazeMeshes built = level::buildMazeMeshes(plan.layout);
    std::vector<Mesh> meshes;
    meshes.emplace_back(vertices(built.walls), built.walls.indices, std::move(wallTextures));
    meshes.emplace_back(vertices(built.floor), built.floor.indices, std::move(floorTextures));
    maze.meshes = std::move(meshes);
}

} // namespace vantreval
