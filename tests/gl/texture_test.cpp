/*
 * Writes small DDS and PNG files, loads them through the texture functions and the skybox, and
 * compares what the driver reports with the bytes that went in. The files live in temporary
 * directories that go away with their objects. The helpers read from whichever texture is bound,
 * so each check binds its texture first or relies on a binding the code before it made. Broken
 * input is tested too, through the captured output and the handle or state that is left behind.
 */
#include "fixtures/dds_builder.h"
#include "render/image_texture.h"
#include "render/skybox.h"
#include "render/texture.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <vector>

namespace vantreval {
namespace {

using testing::GlTest;
using testing::TempTree;

// Files that the asset search must find live below the build directory.
class AssetFiles {
public:
    AssetFiles() : scratch_(VANTREVAL_BINARY_DIR) {}
    // The name to hand to the loaders: the scratch directory's own name plus the file name,
    // relative to the build directory.
    std::string relative(const std::string& name) const {
        return scratch_.path().filename().string() + "/" + name;
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        scratch_.write(name, bytes);
        return relative(name);
    }
    // The complete path, needed for writing with stb and for matching messages that print where
    // the file was found.
    std::string full(const std::string& name) const { return scratch_.file(name); }

private:
    TempTree scratch_;
};

// The stride of width * channels packs the rows without padding. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels) {
    ASSERT_NE(
        stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0);
}

// Asks about the texture bound on the active unit. For a cube map the target is a single face,
// while the texture itself is bound to GL_TEXTURE_CUBE_MAP.
GLint levelParameter(GLenum target, GLint level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

// Returns four bytes per texel whatever the stored format: colour channels the texture lacks read
// as 0 and a missing alpha as 255.
std::vector<unsigned char> readRgba(GLenum target, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(GlTest, DDSTextureUploadsSquishBlocksWithMipmaps) {
    AssetFiles files;
    const auto pixels = testing::gradientPixels(8, 8);
    const std::string blocks = testing::squishBlocks(pixels, 8, 8, squish::kDxt5);
    const Texture texture(files.write("gradient.dds", testing::buildDDS({.payload = blocks})));
    ASSERT_TRUE(texture.valid());

    // Unit 3 stays active after this, so the queries below look at this texture.
    texture.bind(3);
    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), texture.handle());
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
              GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    // DXT5 stores each 4 x 4 block in 16 bytes, and 8 x 8 pixels make four blocks.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 64);
    // The sizes halve from 8 to 4, 2 and 1, so level 3 is the end of a full mipmap chain.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH), 1);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);

    // The driver decodes exactly what libsquish decodes from the same blocks.
    std::vector<unsigned char> expected(8 * 8 * 4);
    squish::DecompressImage(expected.data(), 8, 8, blocks.data(), squish::kDxt5);
    EXPECT_EQ(readRgba(GL_TEXTURE_2D, 8, 8), expected);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, CompressedUploadTakesTheCallersFormatOverTheFiles) {
    // DXT3 and DXT5 blocks are the same size, so either format accepts these bytes.
    const std::string file = testing::buildDDS(
        {.payload = testing::squishBlocks(testing::gradientPixels(8, 8), 8, 8, squish::kDxt5)});
    const DDSImage image =
        readDDS({reinterpret_cast<const unsigned char*>(file.data()), file.size()});
    ASSERT_EQ(image.format, compressedRgbaDxt5);

    GLuint texture = uploadCompressedTexture(image, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
    // The image says DXT5 but the call asked for DXT3, so reading DXT3 back shows that the
    // argument decides.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
              GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

TEST_F(GlTest, InvalidDDSTextureBindsNothing) {
    AssetFiles files;
    ::testing::internal::CaptureStdout();
    const Texture texture(files.write(
        "plain.dds", testing::buildDDS({.fourCC = "", .payload = testing::patternBytes(256)})));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                ::testing::HasSubstr("unsupported format"));
    EXPECT_FALSE(texture.valid());

    GLuint other = 0;
    glGenTextures(1, &other);
    // Unit 1 and another texture are set up first, so that a bind with any effect would show:
    // bind(0) on a valid texture would make unit 0 active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, other);
    texture.bind(0);
    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), other);
    glDeleteTextures(1, &other);
}

TEST_F(GlTest, PicturesUploadWithTheFormatTheirChannelsNeed) {
    TempTree scratch;
    // 3 pixels wide: RGB and grey rows are not 4-byte aligned.
    const std::vector<unsigned char> bytes = {10,  20,  30,  40,  50,  60,  70,  80,
                                              90,  100, 110, 120, 130, 140, 150, 160,
                                              170, 180, 190, 200, 210, 220, 230, 240};
    // The 24 bytes above fill a 3 x 2 picture with four channels; pictures with fewer channels use
    // only the first part, six bytes for grey.
    struct Case {
        const char* name;
        int channels;
        bool gamma;
        GLint pictureFormat;                      // loadTexture
        // Depends on the gamma flag, which loadTexture doesn't take. That is why the two rgb cases
        // differ only in this column.
        GLint modelFormat;                        // textureFromFile
        std::array<unsigned char, 4> secondTexel; // as sampled from loadTexture's upload
    };
    // The second texel starts one texel into the bytes: at 20 for grey, which is spread over red,
    // green and blue, and at 40 for rgb. Where the picture has no alpha, 255 is expected.
    const Case cases[] = {
        {"grey", 1, true, GL_RGB, GL_RED, {20, 20, 20, 255}},
        {"grey alpha", 2, false, GL_RGBA, GL_RGBA, {30, 30, 30, 40}},
        {"rgb", 3, true, GL_RGB, GL_SRGB, {40, 50, 60, 255}},
        {"rgb linear", 3, false, GL_RGB, GL_RGB, {40, 50, 60, 255}},
        {"rgba", 4, true, GL_RGBA, GL_SRGB_ALPHA, {50, 60, 70, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".png";
        writePng(scratch.file(name), 3, 2, c.channels, bytes);

        const GLuint picture = loadTexture(scratch.file(name));
        ASSERT_NE(picture, 0u);
        glBindTexture(GL_TEXTURE_2D, picture);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.pictureFormat);
        const auto texels = readRgba(GL_TEXTURE_2D, 3, 2);
        EXPECT_EQ((std::array<unsigned char, 4>{texels[4], texels[5], texels[6], texels[7]}),
                  c.secondTexel);
        // The first texel of the second row: rows are packed tightly and not flipped.
        EXPECT_EQ(texels[12], bytes[3 * c.channels]);

        const GLuint model = textureFromFile(name, scratch.path().string(), c.gamma);
        glBindTexture(GL_TEXTURE_2D, model);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.modelFormat);
        // Sizes are halved and rounded down, so 3 becomes 1.
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 1); // mipmaps built
        glDeleteTextures(1, &picture);
        glDeleteTextures(1, &model);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, UndecodablePicturesReportOnTheirStreams) {
    TempTree scratch;
    const std::string broken = scratch.write("broken.png", "not a picture");

    ::testing::internal::CaptureStderr();
    // loadTexture reports on stderr with the full path and returns 0.
    EXPECT_EQ(loadTexture(broken), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to load texture: " + broken + "\n");

    ::testing::internal::CaptureStdout();
    const GLuint texture = textureFromFile("broken.png", scratch.path().string(), false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Texture failed to load at path: broken.png\n");
    // Unlike loadTexture, this one hands back a texture name even when decoding fails, and the
    // caller still has to delete it. A nonzero result is therefore no proof that a picture was
    // loaded.
    EXPECT_NE(texture, 0u);
    glDeleteTextures(1, &texture);
}

TEST_F(GlTest, SkyboxHasItsCubeAndOneImagePerFace) {
    AssetFiles files;
    std::array<std::string, 6> faces;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "face" + std::to_string(i) + ".png";
        // Face i is filled with the value 40 * i + 10; faces 1 and 4 are not RGB pictures.
        const int channels = i == 1 ? 4 : i == 4 ? 1 : 3;
        // The largest value is 40 * 5 + 10 = 210, so each face's value fits in a byte and is
        // different from the others.
        const std::vector<unsigned char> fill(2 * 2 * channels,
                                              static_cast<unsigned char>(40 * i + 10));
        writePng(files.full(name), 2, 2, channels, fill);
        faces[i] = files.relative(name);
    }
    // Replaces the good picture under the same name. faces[5] still leads to it, so init finds the
    // file but can't decode it.
    files.write("face5.png", "broken");

    Skybox sky;
    ::testing::internal::CaptureStdout();
    sky.init(faces);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Failed to load texture: " + files.full("face5.png") + "\n");

    unsigned int indices[skyIndexCount] = {};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky.indexBuffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    ASSERT_EQ(size, static_cast<GLint>(sizeof(indices)));
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(indices), indices);
    // Spot checks on the first and last index, to show that the whole list arrived in order.
    EXPECT_EQ(indices[0], 1u);
    EXPECT_EQ(indices[35], 3u);

    // Each triangle faces outwards: its normal points the same way as its centre.
    float corners[24] = {};
    glBindBuffer(GL_ARRAY_BUFFER, sky.vertexBuffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(corners), corners);
    // Eight corners of three floats each; i is a corner number as stored in the index buffer.
    const auto corner = [&](unsigned int i) {
        return glm::vec3(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    };
    for (int t = 0; t < 12; ++t) {
        const glm::vec3 a = corner(indices[3 * t]), b = corner(indices[3 * t + 1]),
                        c = corner(indices[3 * t + 2]);
        // The cube surrounds the origin, so a + b + c, three times the triangle's centre, points
        // outwards. A positive dot product means the corners run counter-clockwise seen from
        // outside; swapping two indices would flip the sign.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t;
        // Each coordinate of a cube corner is 100 or -100, so its distance from the origin equals
        // that of (100, 100, 100).
        EXPECT_EQ(glm::length(a), glm::length(glm::vec3(100)));
    }

    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubemapTexture);
    for (int i = 0; i < 5; ++i) {
        // The six face constants are consecutive numbers, starting at positive x.
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + i;
        SCOPED_TRACE(i);
        // Holds for faces 1 and 4 as well, although their files have four channels and one: the
        // faces share one format.
        EXPECT_EQ(levelParameter(face, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
        ASSERT_EQ(levelParameter(face, 0, GL_TEXTURE_WIDTH), 2);
        EXPECT_EQ(readRgba(face, 2, 2)[0], 40 * i + 10);
    }
    // Negative z is the sixth face, whose picture was broken. A width of 0 means no image was
    // uploaded for it, while the other five were still loaded.
    EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_TEXTURE_WIDTH), 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP_SEAMLESS));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace vantreval
