// The generated level models, imported through the game's own Model code.
#include "model/model.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path generated =
    std::filesystem::path(VANTREVAL_BINARY_DIR) / "assets/geometry";

class GeneratedModelImport : public vantreval::testing::GlTest {};

TEST_F(GeneratedModelImport, EveryLevelModelLoadsWithItsTexturesAndNormalMaps) {
    // Each row holds a path, the expected mesh count and the flag handed to Model: maze/maze.obj
    // must give two meshes when loaded with false.
    const struct {
        const char* file;
        std::size_t meshes;
        bool srgb;
    } cases[] = {{"maze/maze.obj", 2, false},     {"floor/floor.obj", 1, false},
                 {"podest/podest.obj", 1, false}, {"diamond/diamond.obj", 1, false},
                 {"key/key.obj", 1, true},        {"bridge/bridge.obj", 2, false},
                 {"lava/lava.obj", 1, true},      {"statue/statue.obj", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const vantreval::Model model((generated / c.file).string(), c.srgb);
        ASSERT_EQ(model.meshes.size(), c.meshes);
        for (const vantreval::Mesh& mesh : model.meshes) {
            EXPECT_GT(mesh.indices.size(), 0u);
            // Three indices make a triangle, so a remainder would mean an incomplete face.
            EXPECT_EQ(mesh.indices.size() % 3, 0u);
            // Stops the test here because the next lines index textures 0 and 1, which must exist
            // and come in this order.
            ASSERT_EQ(mesh.textures.size(), 2u);
            EXPECT_EQ(mesh.textures[0].type, "texture_diffuse");
            EXPECT_EQ(mesh.textures[1].type, "normalMap");
            for (const auto& texture : mesh.textures) {
                // A texture name can exist without an image; level 0 then reports width 0, so a
                // positive width shows that an image was given to it.
                GLint width = 0;
                glBindTexture(GL_TEXTURE_2D, texture.id);
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
                EXPECT_GT(width, 0) << texture.path << " did not load";
            }
            // Lengths from 0.999 to 1.001 pass; the first normal outside ends the test instead of
            // reporting every vertex.
            for (const vantreval::Vertex& v : mesh.vertices)
                ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace
