#include "fixtures/scene_builder.h"
#include "model/model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantreval {
namespace {

TEST(ModelLoad, UnreadableFileReportsTheImporterAndStaysEmpty) {
    ::testing::internal::CaptureStdout();
    const Model model("/nonexistent/vantreval/model.obj", false);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::StartsWith("ERROR::ASSIMP:: "));
    EXPECT_GT(output.size(), std::string("ERROR::ASSIMP:: \n").size());
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.directory.empty());
}

TEST(ModelLoad, BoneWeightsNamingMissingVerticesAreIgnored) {
    std::unique_ptr<aiMesh> mesh(
        testing::makeTriangleMesh(0, {{"bone", aiMatrix4x4(), {{7, 0.5f}, {1, 0.25f}}}}));
    std::vector<Vertex> vertices(3);
    Model model;
    model.assignBoneWeights(vertices, *mesh);
    EXPECT_EQ(model.boneCounter, 1);
    EXPECT_EQ(vertices[1].boneIds, glm::ivec4(0, -1, -1, -1));
    EXPECT_EQ(vertices[1].weights, glm::vec4(0.25f, 0, 0, 0));
}

} // namespace
} // namespace vantreval
