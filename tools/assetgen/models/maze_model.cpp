/*
 * Builds the maze's wall and floor meshes from the level layout and writes them as one OBJ with
 * its MTL and two stone textures, all into geometry/maze/.
 */
#include "assetgen/geometry/obj_writer.h"
#include "level/maze_geometry.h"
#include "assetgen/models/level_models.h"
#include "assetgen/textures/surface_textures.h"

namespace assetgen {

using vantreval::level::buildMazeMeshes;
using vantreval::level::MazeMeshes;

bool generateMaze(const GeneratorContext& context, const LevelLayout& layout) {
    const MazeMeshes meshes = buildMazeMeshes(layout);
    const std::string dir = "geometry/maze/";
    std::vector<ObjMaterial> materials(2);
    // The map names must match the base names given to writeSurfaceTexture below, or the MTL
    // points at missing pictures.
    materials[0].name = "maze_wall";
    materials[0].diffuseMap = "wall_stone.png";
    materials[0].normalMap = "wall_stone_normal.png";
    materials[1].name = "maze_floor";
    materials[1].diffuseMap = "floor_stone.png";
    materials[1].normalMap = "floor_stone_normal.png";
    materials[1].specular = glm::vec3(0.1f);
    // The chain stops at the first write that fails; nothing here removes the files written before
    // it.
    return writeAssetFile(context, dir + "maze.obj",
                          objText({meshes.walls, meshes.floor}, "maze.mtl")) &&
           writeAssetFile(context, dir + "maze.mtl", mtlText(materials)) &&
           writeSurfaceTexture(context, dir + "wall_stone", stoneBrickWall(512),
                               ColourEncoding::Linear) &&
           writeSurfaceTexture(context, dir + "floor_stone", flagstoneFloor(512),
                               ColourEncoding::Linear);
}

} // namespace assetgen
