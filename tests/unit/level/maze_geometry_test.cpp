/*
 * Checks the triangles built from a maze layout: which cells they cover, how high they lie, which
 * way they face and how their textures are laid. Most tests build meshes from a small hand-made
 * layout and probe them with downward rays, distances or loops over the triangles. Another builds
 * a generated maze both whole and in pieces and compares the two by the area in each plane. The
 * last writes the meshes as OBJ and MTL text and reads them back through Assimp, so the files are
 * judged by an independent reader.
 */
#include "assetgen/asset_writer.h"
#include "assetgen/geometry/mesh_query.h"
#include "assetgen/geometry/obj_writer.h"
#include "level/maze_generator.h"
#include "level/maze_geometry.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace assetgen {
namespace {

using namespace vantreval::level;
namespace facts = vantreval::level;

// The map is 20 x 20 one-metre cells from -10 to 10 on both axes, so the origin lies in its middle
// and cell (c, r) has its centre at (c - 9.5, r - 9.5). The tests' probe points rely on this.
LevelLayout smallLayout() {
    // A walled square with the moat's centre square in the middle and a pillar.
    std::string text = "origin_x = -10\norigin_z = -10\nmoat_outer_radius = 2.5\n"
                       "island_radius = 1\nwall_height = 3\ntexture_tile = 2\nmap:\n";
    for (int r = 0; r < 20; ++r) {
        std::string row(20, '.');
        row.front() = row.back() = '#';
        if (r == 0 || r == 19) row = std::string(20, '#');
        // The pillar fills x and z from -8 to -7. The outer wall ends at -9, so a one-metre gap is
        // left between them, and a point at x = -8.5 is 0.5 m from both.
        if (r == 2) row[2] = '#';
        text += row + "\n";
    }
    auto parsed = parseLevelLayout(text);
    EXPECT_TRUE(parsed.layout) << parsed.error;
    return parsed.layout.value_or(LevelLayout{});
}

TEST(MazeGeometry, MergedRectanglesCoverExactlyTheWantedCells) {
    // The first part leaves scattered single holes, the second fills columns 4 to 11 of rows 0 to
    // 3 solid, so both ragged and wide areas get merged. Cell (5, 0) gives 35 % 5 = 0 and is
    // wanted only through the second part; (0, 0) is a hole.
    auto wanted = [](int c, int r) { return (c * 7 + r * 3) % 5 != 0 || (c > 3 && r < 4); };
    std::set<std::pair<int, int>> covered;
    for (const CellRect& rect : mergeCells(12, 9, wanted))
        for (int r = rect.row; r < rect.row + rect.height; ++r)
            for (int c = rect.column; c < rect.column + rect.width; ++c) {
                EXPECT_TRUE(wanted(c, r)) << c << "," << r;
                // insert reports false for a cell already in the set, which is how overlapping
                // rectangles show up.
                EXPECT_TRUE(covered.insert({c, r}).second) << "covered twice: " << c << "," << r;
            }
    // The loop above proves that nothing unwanted or double is covered; this one proves that no
    // wanted cell is missed.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 12; ++c)
            if (wanted(c, r)) {
                EXPECT_TRUE(covered.count({c, r})) << c << "," << r;
            }
}

TEST(MazeGeometry, WallsFloorAndMoatWhereTheLayoutSaysSo) {
    const LevelLayout layout = smallLayout();
    // In the probes below a missing surface becomes -1 through value_or, which matches no expected
    // height, so a hole fails the comparison instead of reading an empty optional.
    const MazeMeshes maze = buildMazeMeshes(layout);
    // Wall caps on top of wall cells, floor on floor cells, nothing over the moat.
    EXPECT_FLOAT_EQ(surfaceBelow(maze.walls, -9.5f, 0.5f, 10.0f).value_or(-1.0f), 3.0f);
    EXPECT_FLOAT_EQ(surfaceBelow(maze.walls, -7.5f, -7.5f, 10.0f).value_or(-1.0f), 3.0f); // pillar
    EXPECT_FALSE(surfaceBelow(maze.walls, -6.5f, -6.5f, 10.0f));
    for (glm::vec2 p : {glm::vec2(-6.5f, -6.5f), glm::vec2(3.0f, 0.0f), glm::vec2(2.8f, 2.8f),
                        glm::vec2(-3.4f, 0.1f)})
        EXPECT_FLOAT_EQ(surfaceBelow(maze.floor, p.x, p.y, 10.0f).value_or(-1.0f), 0.0f)
            << p.x << "," << p.y;
    // With an outer radius of 2.5 these points lie 0, 2.3 and about 2.1 m from the centre, all
    // within the moat; the floor points above start at 3 m.
    for (glm::vec2 p : {glm::vec2(0.0f, 0.0f), glm::vec2(2.3f, 0.0f), glm::vec2(-1.5f, 1.5f)})
        EXPECT_FALSE(surfaceBelow(maze.floor, p.x, p.y, 10.0f)) << p.x << "," << p.y;
    // The pillar's sides keep a capsule out: its axis 0.5 m from the face touches nothing closer.
    EXPECT_NEAR(distanceToSegment(maze.walls, {-8.5f, 0.5f, -7.5f}, {-8.5f, 2.0f, -7.5f}), 0.5f,
                1e-4f);
}

TEST(MazeGeometry, NormalsMatchWindingAndUvsAreWorldMetres) {
    const LevelLayout layout = smallLayout();
    const MazeMeshes maze = buildMazeMeshes(layout);
    for (const MeshData* mesh : {&maze.walls, &maze.floor}) {
        ASSERT_GT(mesh->triangleCount(), 0u);
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const glm::vec3 a = mesh->positions[mesh->indices[i]];
            const glm::vec3 b = mesh->positions[mesh->indices[i + 1]];
            const glm::vec3 c = mesh->positions[mesh->indices[i + 2]];
            // The cross product points to the side from which the corners run counter-clockwise,
            // and it is zero for a triangle without area. The dot product below therefore catches
            // flipped windings and degenerate triangles alike.
            const glm::vec3 faceNormal = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 n = mesh->normals[mesh->indices[i + k]];
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
                ASSERT_GT(glm::dot(n, faceNormal), 0.0f) << mesh->name << " triangle " << i / 3;
            }
        }
    }
    // Floor: uv * tile is (x, z); walls: v * tile is the height.
    for (std::size_t i = 0; i < maze.floor.positions.size(); ++i)
        EXPECT_EQ(maze.floor.uvs[i] * layout.textureTile,
                  glm::vec2(maze.floor.positions[i].x, maze.floor.positions[i].z));
    // Caps have a normal along y and are skipped: their height is the same everywhere, so v cannot
    // follow it. With a tile of 2 m, the top of a 3 m wall has v = 1.5.
    for (std::size_t i = 0; i < maze.walls.positions.size(); ++i)
        if (std::abs(maze.walls.normals[i].y) < 0.5f) {
            EXPECT_FLOAT_EQ(maze.walls.uvs[i].y * layout.textureTile, maze.walls.positions[i].y);
        }
}

// Area of a mesh's triangles by the plane they lie in (normal and offset,
// rounded), which tells apart every wall face, cap and floor of a maze.
using PlaneKey = std::tuple<int, int, int, int>;
// Triangles in one plane add up under one key wherever they lie, so the sums do not depend on how
// the faces were cut into rectangles. The first corner's normal stands for the whole triangle.
void addAreaByPlane(const MeshData& mesh, std::map<PlaneKey, double>& area) {
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]];
        const glm::vec3 n = mesh.normals[mesh.indices[i]];
        const glm::vec3 cross = glm::cross(mesh.positions[mesh.indices[i + 1]] - a,
                                           mesh.positions[mesh.indices[i + 2]] - a);
        // The dot product is the same for every point of a plane. In hundredths, a cap 3 m up has
        // the key (0, 100, 0, 300), while the two sides of a wall differ in the sign of their
        // normal and stay apart.
        const PlaneKey key{std::lround(n.x * 100), std::lround(n.y * 100), std::lround(n.z * 100),
                           std::lround(glm::dot(n, a) * 100)};
        area[key] += 0.5 * glm::length(cross);
    }
}

TEST(MazeGeometry, PiecesHoldTheWholeMazeEachFaceWithTheCellItLooksInto) {
    const std::optional<GeneratedLevel> generated = generateLevel(3, MazeSize::small);
    ASSERT_TRUE(generated);
    const LevelLayout& layout = generated->plan.layout;
    const MazeMeshes whole = buildMazeMeshes(layout);
    // An uneven split leaves narrower blocks at the map's edge, which must be covered too.
    constexpr int pieceCells = 5; // not a divisor of the map's size
    const std::vector<MazeMeshes> pieces = buildMazePieces(layout, pieceCells);
    ASSERT_GT(pieces.size(), 20u);

    std::map<PlaneKey, double> wholeWalls, wholeFloor, pieceWalls, pieceFloor;
    addAreaByPlane(whole.walls, wholeWalls);
    addAreaByPlane(whole.floor, wholeFloor);
    for (const MazeMeshes& piece : pieces) {
        EXPECT_EQ(piece.walls.material, "maze_wall");
        EXPECT_EQ(piece.floor.material, "maze_floor");
        addAreaByPlane(piece.walls, pieceWalls);
        addAreaByPlane(piece.floor, pieceFloor);
    }
    // Equal sizes, and every key of the first map found in the second, mean the same planes on
    // both sides. A failed ASSERT leaves only this lambda, so the floor is still compared when the
    // walls differ.
    auto expectSameAreas = [](const std::map<PlaneKey, double>& a,
                              const std::map<PlaneKey, double>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [key, area] : a) {
            ASSERT_TRUE(b.count(key));
            EXPECT_NEAR(b.at(key), area, 1e-3);
        }
    };
    expectSameAreas(wholeWalls, pieceWalls);
    expectSameAreas(wholeFloor, pieceFloor);

    // Each piece but the centre's lies in one block of cells: a cap or floor
    // over its cell, a wall's face in front of the cell it looks into.
    for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
        std::set<std::pair<int, int>> blocks;
        for (const MeshData* mesh : {&pieces[p].walls, &pieces[p].floor})
            for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
                glm::vec3 centre(0.0f);
                for (int k = 0; k < 3; ++k)
                    centre += mesh->positions[mesh->indices[i + k]] / 3.0f;
                const glm::vec3 n = mesh->normals[mesh->indices[i]];
                // A wall face lies on the border between two cells, where cellOf could pick
                // either. Half a metre along its normal is the middle of the cell in front: a face
                // at x = 2 looking along +x is looked up at 2.5.
                if (std::abs(n.y) < 0.5f) centre += n * 0.5f;
                const glm::ivec2 cell = layout.cellOf(centre.x, centre.z);
                // The added one makes blocks start at cell -1, just outside the map: with five
                // cells to a piece, -1 to 3 are block 0 and 4 to 8 are block 1.
                blocks.insert({(cell.x + 1) / pieceCells, (cell.y + 1) / pieceCells});
                EXPECT_FALSE(layout.isWall(cell.x, cell.y) && std::abs(n.y) < 0.5f)
                    << "a face looking into a wall";
            }
        // An empty piece fails here as well, since it names no block.
        EXPECT_EQ(blocks.size(), 1u) << "piece " << p;
    }
}

TEST(ObjText, ImportsThroughAssimpWithMaterialsAndNormalMaps) {
    const MazeMeshes maze = buildMazeMeshes(smallLayout());
    ObjMaterial wall{"maze_wall", glm::vec3(1.0f), glm::vec3(0.2f),
                     16.0f,       "wall.png",      "wall_normal.png"};
    ObjMaterial floor{"maze_floor", glm::vec3(1.0f), glm::vec3(0.1f), 8.0f, "floor.png", ""};
    // The process id keeps test processes that run at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "assetgen_obj_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const GeneratorContext context{dir};
    // The OBJ text names m.mtl, so both files must be in this directory before the import.
    ASSERT_TRUE(writeAssetFile(context, "m.obj", objText({maze.walls, maze.floor}, "m.mtl")));
    ASSERT_TRUE(writeAssetFile(context, "m.mtl", mtlText({wall, floor})));

    // The importer owns the scene it returns, so it has to live as long as the scene is read.
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(dir + "/m.obj", aiProcess_Triangulate | aiProcess_FlipUVs);
    ASSERT_TRUE(scene) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 2u);
    std::size_t triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        EXPECT_TRUE(mesh->HasNormals());
        EXPECT_TRUE(mesh->HasTextureCoords(0));
        // Triangulation on import makes each face a triangle, so this sum can be compared with the
        // meshes' own counts.
        triangles += mesh->mNumFaces;
        const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
        aiString name, path;
        material->Get(AI_MATKEY_NAME, name);
        ASSERT_EQ(material->GetTexture(aiTextureType_DIFFUSE, 0, &path), aiReturn_SUCCESS);
        // Meshes are told apart by material name, so their order in the scene does not matter.
        if (std::string(name.C_Str()) == "maze_wall") {
            EXPECT_STREQ(path.C_Str(), "wall.png");
            ASSERT_EQ(material->GetTextureCount(aiTextureType_NORMALS), 1u);
            material->GetTexture(aiTextureType_NORMALS, 0, &path);
            EXPECT_STREQ(path.C_Str(), "wall_normal.png");
        } else {
            EXPECT_EQ(material->GetTextureCount(aiTextureType_NORMALS), 0u);
        }
    }
    EXPECT_EQ(triangles, maze.walls.triangleCount() + maze.floor.triangleCount());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace assetgen
