/*
 * Checks what a model holds after a good, odd or failed import. Two tests load paths through the
 * public constructors and read the printed error; the other two build Assimp data in memory and
 * call the conversion steps directly, which allows input that is awkward to put in a file.
 */
#include "fixtures/scene_builder.h"
#include "model/animation.h"
#include "model/model.h"
#include "model/model_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantreval {
namespace {

TEST(ModelLoad, UnreadableFileReportsTheImporterAndStaysEmpty) {
    ::testing::internal::CaptureStdout();
    const Model model("/nonexistent/vantreval/model.obj", false);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::StartsWith("ERROR::ASSIMP:: "));
    // The output must be longer than the bare prefix and newline, so an empty importer message
    // fails.
    EXPECT_GT(output.size(), std::string("ERROR::ASSIMP:: \n").size());
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.directory.empty());
}

TEST(ModelLoad, BoneWeightsNamingMissingVerticesAreIgnored) {
    // The mesh has vertices 0 to 2, so the weight for vertex 7 has no target while the one for
    // vertex 1 does. No scene takes this mesh over, hence the unique_ptr.
    std::unique_ptr<aiMesh> mesh(
        testing::makeTriangleMesh(0, {{"bone", aiMatrix4x4(), {{7, 0.5f}, {1, 0.25f}}}}));
    std::vector<Vertex> vertices(3);
    BoneTable bones;
    int boneCounter = 0;
    assignBoneWeights(vertices, *mesh, bones, boneCounter);
    // The bone still gets id 0 although its first weight is dropped. Vertex 1 holds it in its
    // first slot, and the free slots stay at -1 with weight 0.
    EXPECT_EQ(boneCounter, 1);
    EXPECT_EQ(vertices[1].boneIds, glm::ivec4(0, -1, -1, -1));
    EXPECT_EQ(vertices[1].weights, glm::vec4(0.25f, 0, 0, 0));
}

TEST(ModelLoad, PointsAndLinesAreLeftOutOfTheTriangleList) {
    // Triangulation passes points and lines through; read as triangles they
    // would shift every later triangle by one or two corners.
    aiMesh* mesh = testing::makeTriangleMesh(0);
    // Unfiltered, these faces give nine indices, 0 0 1 2 1 2 2 1 0, which still divide into
    // threes, so a count alone would not reveal the shift.
    const std::vector<std::vector<unsigned int>> faces = {{0}, {0, 1, 2}, {1, 2}, {2, 1, 0}};
    // The mesh frees its faces, and each face its indices, with delete[], so the replacements must
    // come from new[].
    delete[] mesh->mFaces;
    mesh->mNumFaces = static_cast<unsigned int>(faces.size());
    mesh->mFaces = new aiFace[faces.size()];
    for (std::size_t f = 0; f < faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = static_cast<unsigned int>(faces[f].size());
        mesh->mFaces[f].mIndices = new unsigned int[faces[f].size()];
        std::copy(faces[f].begin(), faces[f].end(), mesh->mFaces[f].mIndices);
    }
    const auto scene = testing::makeScene({mesh}, testing::makeNode("root", {0}));

    BoneTable bones;
    int boneCounter = 0;
    const std::vector<MeshRecord> records = convertModelScene(*scene, bones, boneCounter);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].indices, (std::vector<unsigned int>{0, 1, 2, 2, 1, 0}));
    // Vertices used by the dropped faces stay, because the remaining indices still refer to
    // positions in the full list.
    EXPECT_EQ(records[0].vertices.size(), 3u);
}

TEST(ModelLoad, AFileTrippingAnImporterCheckFailsLikeAnyBrokenFile) {
    // This FBX (found by fuzzing) trips one of Assimp's internal checks,
    // which would otherwise abort the game.
    const std::string path =
        std::string(VANTREVAL_SOURCE_DIR) + "/tests/fuzz/corpus/model/assimp_internal_check.fbx";
    const std::string expected = "ERROR::ASSIMP:: internal check failed";

    ::testing::internal::CaptureStdout();
    Model model(path, false);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::StartsWith(expected));
    EXPECT_TRUE(model.meshes.empty());

    ::testing::internal::CaptureStdout();
    // The model left empty by the failed load is passed on here, so the clip loader has to cope
    // with both the broken file and a model without meshes.
    const Animation clip(path, model);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::StartsWith(expected));
    EXPECT_EQ(clip.duration, 0.0f);
    EXPECT_TRUE(clip.bones.empty());
}

} // namespace
} // namespace vantreval
