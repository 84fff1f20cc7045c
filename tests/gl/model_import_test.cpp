/*
 * Imports model files through Model and compares the resulting meshes, textures and bone table
 * with what was put into the files. The ObjModel tests read a small OBJ scene that the fixture
 * writes to a scratch directory with its materials and images. The two GlTest tests build an
 * Assimp scene in memory, export it and load it back, which gives them full control over node
 * trees and bone weights. Standard output is captured around the OBJ imports because the missing
 * image makes them print, and some tests check that text.
 */
#include "fixtures/scene_builder.h"
#include "model/model.h"
#include "render/shader.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <optional>

namespace vantreval {
namespace {

using testing::GlTest;
using ::testing::HasSubstr;
using testing::TempTree;

// Three objects: a textured full-screen triangle, one without texture
// coordinates that reuses its diffuse texture, one naming a missing file.
constexpr const char* objSource = "mtllib scene.mtl\n"
                                  "o first\n"
                                  "v -1 -1 0\nv 3 -1 0\nv -1 3 0\n"
                                  "vt 0.25 0.75\nvt 1 0\nvt 0 1\n"
                                  "vn 0 0 1\n"
                                  "usemtl textured\n"
                                  "f 1/1/1 2/2/1 3/3/1\n"
                                  "o second\n"
                                  "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                  "usemtl sharing\n"
                                  "f 4//1 5//1 6//1\n"
                                  "o third\n"
                                  "v 0 0 1\nv 1 0 1\nv 0 1 1\n"
                                  "usemtl broken\n"
                                  "f 7//1 8//1 9//1\n";

// Two materials name shared.png, which makes loading it once observable. The fixture never writes
// missing.png, so that load has to fail.
constexpr const char* mtlSource = "newmtl textured\nmap_Kd shared.png\nnorm bumps.png\n"
                                  "newmtl sharing\nmap_Kd shared.png\n"
                                  "newmtl broken\nmap_Kd missing.png\n";

void writePng(const std::string& path, int channels) {
    // Sixteen bytes are enough for 2 x 2 pixels of four channels. With three channels only the
    // first 12 are read, in rows of 6 bytes without padding.
    const unsigned char pixels[2 * 2 * 4] = {10, 20,  30,  40,  50,  60,  70,  80,
                                             90, 100, 110, 120, 130, 140, 150, 160};
    // A failed ASSERT returns from this helper only, so SetUp would carry on with the failure
    // recorded.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, channels, pixels, 2 * channels), 0);
}

// Leaves the texture bound on the active unit.
GLint internalFormat(GLuint texture) {
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}

// Provides the OBJ scene on disk. The files are written again for each test, so one test may
// overwrite scene.obj without affecting another.
class ObjModel : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        scratch.emplace();
        scratch->write("scene.obj", objSource);
        scratch->write("scene.mtl", mtlSource);
        writePng(scratch->file("shared.png"), 3);
        writePng(scratch->file("bumps.png"), 3);
    }
    void TearDown() override {
        scratch.reset();
        GlTest::TearDown();
    }
    std::string objPath() const { return scratch->file("scene.obj"); }
    std::optional<TempTree> scratch;
};

TEST_F(ObjModel, TexturesAreLoadedOncePerModelAndMissingOnesStillGetAName) {
    ::testing::internal::CaptureStdout();
    const Model model(objPath(), true);
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(model.directory, scratch->path().string());
    ASSERT_EQ(model.meshes.size(), 3u);
    // The materials make four references but only three entries follow, in order of first use: the
    // second material finds shared.png already loaded.
    ASSERT_EQ(model.loadedTextures.size(), 3u);
    EXPECT_EQ(model.loadedTextures[0].path, "shared.png");
    EXPECT_EQ(model.loadedTextures[1].path, "bumps.png");
    EXPECT_EQ(model.loadedTextures[2].path, "missing.png");

    const auto& first = model.meshes[0].textures;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, "texture_diffuse");
    EXPECT_EQ(first[1].type, "normalMap");
    EXPECT_EQ(first[1].path, "bumps.png");
    ASSERT_EQ(model.meshes[1].textures.size(), 1u);
    EXPECT_EQ(model.meshes[1].textures[0].id, first[0].id);
    EXPECT_NE(first[0].id, first[1].id);

    // The sRGB flag reaches every texture load of the Model.
    EXPECT_EQ(internalFormat(first[0].id), GL_SRGB);

    // A missing file prints only the name the material gave, yet yields a texture name.
    EXPECT_NE(model.loadedTextures[2].id, 0u);
    EXPECT_THAT(output, HasSubstr("Texture failed to load at path: missing.png\n"));
    EXPECT_THAT(output, ::testing::Not(HasSubstr(scratch->path().string())));

    EXPECT_TRUE(model.boneInfoMap.empty());
    EXPECT_EQ(model.boneCounter, 0);
}

TEST_F(ObjModel, VerticesKeepTheirFileDataWithFlippedTexCoords) {
    ::testing::internal::CaptureStdout();
    const Model model(objPath(), false);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(model.meshes.size(), 3u);

    const Mesh& first = model.meshes[0];
    ASSERT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(first.indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(first.vertices[1].position, glm::vec3(3, -1, 0));
    EXPECT_EQ(first.vertices[0].normal, glm::vec3(0, 0, 1));
    // The file's second coordinate of 0.75 becomes 1 - 0.75 = 0.25. These values are exact in a
    // float, so plain equality works.
    EXPECT_EQ(first.vertices[0].texCoords, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(internalFormat(first.textures[0].id), GL_RGB);

    for (const Vertex& vertex : model.meshes[1].vertices) {
        // Absent coordinates stay at 0; flipping them too would give 1 in the second place.
        EXPECT_EQ(vertex.texCoords, glm::vec2(0, 0));
        EXPECT_EQ(vertex.boneIds, glm::ivec4(-1));
        EXPECT_EQ(vertex.weights, glm::vec4(0));
    }
}

TEST_F(ObjModel, CopyStillDrawsAfterTheOriginalIsGone) {
    std::optional<Model> original;
    ::testing::internal::CaptureStdout();
    original.emplace(objPath(), false);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(original->meshes.size(), 3u);
    Model copy(*original);
    // Assignment over an empty Model is tried next to copy construction, as the two could treat
    // the shared GL objects differently.
    Model assigned;
    assigned = *original;
    // From here on only the copies can keep the GL objects alive; had the original deleted them on
    // its way out, the glIs checks below would fail.
    original.reset();

    for (const Model* model : {&copy, &assigned}) {
        ASSERT_EQ(model->meshes.size(), 3u);
        EXPECT_EQ(model->loadedTextures.size(), 3u);
        EXPECT_TRUE(glIsVertexArray(model->meshes[0].vertexArray()));
        EXPECT_TRUE(glIsBuffer(model->meshes[0].vertexBuffer()));
        EXPECT_TRUE(glIsTexture(model->meshes[0].textures[0].id));
    }

    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, 4, 4);
    glClearColor(0, 0, 0, 1);
    // The target starts out black, so red and green at 255 in the pixel read back must come from
    // the copy's draw.
    glClear(GL_COLOR_BUFFER_BIT);

    Shader shader("tests/gl/shaders/mesh.vert", "tests/gl/shaders/mesh.frag");
    shader.use();
    shader.setUniform("sampleWeight", 0.0f);
    copy.draw(shader);

    unsigned char pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 255);
    // Back to the default framebuffer before the attachment and the framebuffer are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Wraps Assimp's function, which fills an output argument, so that a matrix can be written inside
// an initialiser list.
aiMatrix4x4 translation(float x, float y, float z) {
    aiMatrix4x4 m;
    aiMatrix4x4::Translation(aiVector3D(x, y, z), m);
    return m;
}

TEST_F(ObjModel, FileCutShortInsideALineIsNamedAndWhatItHoldsIsKept) {
    const std::string whole = objSource;
    // Cut inside the last face line.
    scratch->write("scene.obj", whole.substr(0, whole.size() - 4));
    ::testing::internal::CaptureStdout();
    // The last four characters, "//1" and the newline, are gone, so the file ends in "f 7//1 8//1
    // 9".
    const Model cut(objPath(), true);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("Model file cut short (its last line is unfinished): " +
                                  objPath() + "\n"));
    EXPECT_FALSE(cut.meshes.empty()); // what the file holds is still imported

    ::testing::internal::CaptureStdout();
    // The same text with its final newline must not be reported. It lies in the same directory, so
    // it finds scene.mtl too.
    const Model complete(scratch->write("complete.obj", whole), true);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::Not(HasSubstr("cut short")));
}

TEST_F(GlTest, ModelFlattensNodesDepthFirstWithoutTransforms) {
    using namespace testing;
    aiNode* root =
        makeNode("root", {2}, {makeNode("a", {0}, {makeNode("a1", {3})}), makeNode("b", {1, 2})});
    // The shift by 50 would show in the x values of meshes 0 and 3, which hang under this node, if
    // node transforms were applied.
    root->mChildren[0]->mTransformation = translation(50, 0, 0);
    const auto scene = makeScene(
        {makeTriangleMesh(0), makeTriangleMesh(1), makeTriangleMesh(2), makeTriangleMesh(3)}, root);
    TempTree scratch;
    // Model reads from a path, so the scene goes through Assimp's binary format, which keeps the
    // node tree and the bones.
    ASSERT_TRUE(exportScene(*scene, scratch.file("tree.assbin")));

    const Model model(scratch.file("tree.assbin"), false);
    std::vector<float> order;
    for (const Mesh& mesh : model.meshes)
        order.push_back(mesh.vertices[0].position.x);
    // A node's own meshes come before its children: root gives 2, a gives 0, a1 gives 3, b gives 1
    // and 2. Mesh 2 is named by two nodes and so appears twice, making five meshes out of four.
    EXPECT_EQ(order, (std::vector<float>{2, 0, 3, 1, 2}));
}

TEST_F(GlTest, ModelBuildsOneBoneTableAcrossMeshes) {
    using namespace testing;
    // Vertex 0 of the first mesh has five influences; "shared" appears in both meshes.
    const std::vector<BoneRecipe> firstBones = {
        {"b0", translation(0, 0, 1), {{0, 0.1f}}}, {"b1", aiMatrix4x4(), {{0, 0.2f}}},
        {"b2", aiMatrix4x4(), {{0, 0.3f}}},        {"b3", aiMatrix4x4(), {{0, 0.15f}}},
        {"b4", aiMatrix4x4(), {{0, 0.25f}}},       {"shared", translation(1, 2, 3), {{1, 1.0f}}},
    };
    // "shared" has another offset here than in the first mesh, so it shows which of the two the
    // table keeps.
    const std::vector<BoneRecipe> secondBones = {
        {"tip", aiMatrix4x4(), {{2, 0.5f}}},
        {"shared", translation(9, 9, 9), {{2, 0.5f}, {0, 1.0f}}},
    };
    const auto scene =
        makeScene({makeTriangleMesh(0, firstBones), makeTriangleMesh(1, secondBones)},
                  makeNode("root", {0, 1}));
    TempTree scratch;
    ASSERT_TRUE(exportScene(*scene, scratch.file("skin.assbin")));

    const Model model(scratch.file("skin.assbin"), false);
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.boneCounter, 7);
    ASSERT_EQ(model.boneInfoMap.size(), 7u);
    // Ids are given in order of first appearance: the first mesh takes 0 to 5, and the second adds
    // only "tip" as 6 because "shared" is known already.
    const std::pair<const char*, int> ids[] = {{"b0", 0}, {"b1", 1},     {"b2", 2}, {"b3", 3},
                                               {"b4", 4}, {"shared", 5}, {"tip", 6}};
    for (const auto& [name, id] : ids)
        EXPECT_EQ(model.boneInfoMap.at(name).id, id) << name;
    // The first mesh's offset stays. Assimp stores matrices by row and glm by column, so equality
    // also shows that the conversion put the translation in the right place.
    EXPECT_EQ(model.boneInfoMap.at("shared").offset,
              glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)));

    const auto& first = model.meshes[0].vertices;
    // The first four influences in bone order are kept, not the strongest: b4 with 0.25 is dropped
    // although b3 has only 0.15. The weights are not scaled up again and add up to 0.75.
    EXPECT_EQ(first[0].boneIds, glm::ivec4(0, 1, 2, 3));
    EXPECT_EQ(first[0].weights, glm::vec4(0.1f, 0.2f, 0.3f, 0.15f));
    EXPECT_EQ(first[1].boneIds, glm::ivec4(5, -1, -1, -1));
    EXPECT_EQ(first[2].boneIds, glm::ivec4(-1));
    EXPECT_EQ(first[2].weights, glm::vec4(0));

    const auto& second = model.meshes[1].vertices;
    // Slots fill in the order of this mesh's bone list, so "tip" comes before "shared" despite its
    // higher id.
    EXPECT_EQ(second[2].boneIds, glm::ivec4(6, 5, -1, -1));
    EXPECT_EQ(second[2].weights, glm::vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(second[0].boneIds, glm::ivec4(5, -1, -1, -1));
}

} // namespace
} // namespace vantreval
