// The asset tree the build generated into build/assets, read back through the
// game's own readers.
#include "app/comfort_settings.h"
#include "app/game/statue_detail.h"
#include "framework/settings_file.h"
#include "render/dds_reader.h"
#include "render/decoded_image.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
// The tests read below this directory and do not write there; the rerun test sends its output to a
// temporary directory.
const fs::path generated = fs::path(VANTREVAL_BINARY_DIR) / "assets";

// Binary mode keeps the bytes as they are. A file that cannot be opened comes back as an empty
// string, so the rerun test sees a file missing from the build tree as a difference from its
// non-empty new copy.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedAssets, EveryWorldFileTheGameNamesIsThere) {
    for (const char* path : {"geometry/maze/maze.obj",     "geometry/floor/floor.obj",
                             "geometry/podest/podest.obj", "geometry/diamond/diamond.obj",
                             "geometry/key/key.obj",       "geometry/bridge/bridge.obj",
                             "geometry/lava/lava.obj",     "geometry/statue/statue.obj",
                             "textures/fire.dds",          "textures/torch.dds",
                             "geometry/cubemap/right.png", "geometry/cubemap/left.png",
                             "geometry/cubemap/top.png",   "geometry/cubemap/bottom.png",
                             "geometry/cubemap/front.png", "geometry/cubemap/back.png",
                             "uiPictures/portrait.png",    "uiPictures/key.png",
                             "fonts/Rockers_Garage.ttf",   "fonts/Rockers_Garage.LICENSE.txt",
                             "settings/window.ini",        "settings/renderer_standard.ini",
                             "settings/camera_front.ini"})
        EXPECT_TRUE(fs::is_regular_file(generated / path)) << path;
    for (const std::string_view file : vantreval::statue::detailFiles)
        EXPECT_TRUE(fs::is_regular_file(generated / "geometry/statue" / file)) << file;
    // Every texture an MTL names sits beside it.
    for (const auto& entry : fs::recursive_directory_iterator(generated / "geometry")) {
        // Material files are the ones that name textures; meshes and pictures in the same
        // directories are skipped.
        if (entry.path().extension() != ".mtl") continue;
        std::istringstream lines(readFile(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            // The space belongs to the tag, so what follows it is taken whole as the file name:
            // "map_Kd wall.dds" gives "wall.dds". An option written before the name would become
            // part of it and fail the check.
            for (const std::string tag : {"map_Kd ", "norm "}) {
                if (line.rfind(tag, 0) != 0) continue;
                EXPECT_TRUE(
                    fs::is_regular_file(entry.path().parent_path() / line.substr(tag.size())))
                    << entry.path() << ": " << line;
            }
        }
    }
}

TEST(GeneratedAssets, ARerunWritesTheSameBytes) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path again =
        fs::temp_directory_path() / ("vantreval_assets_" + std::to_string(::getpid()));
    const std::string command = std::string(VANTREVAL_BINARY_DIR) + "/tools/assetgen " +
                                again.string();
    // Without a successful run there is nothing to compare, so the test stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), again);
        EXPECT_EQ(readFile(entry.path()), readFile(generated / relative)) << relative;
        ++compared;
    }
    // A run that wrote nothing would pass the loop without one comparison; this count rules that
    // out.
    EXPECT_GT(compared, 40);
    fs::remove_all(again);
}

TEST(GeneratedAssets, TorchTexturesAreCompressedWithMipmaps) {
    // Both formats store blocks of 4 x 4 pixels, 16 bytes each for DXT5 and 8 for DXT1.
    const struct {
        const char* file;
        std::uint32_t format, side, blockBytes;
    } cases[] = {{"textures/fire.dds", vantreval::compressedRgbaDxt5, 128, 16},
                 {"textures/torch.dds", vantreval::compressedRgbaDxt1, 256, 8}};
    for (const auto& c : cases) {
        const vantreval::DDSImage image = vantreval::loadDDS((generated / c.file).string());
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, c.side);
        EXPECT_EQ(image.height, c.side);
        // The file holds every level down to 1 x 1 after the level-0 image.
        std::uint64_t total = 0;
        // A level's side is rounded up to whole blocks, so levels 2 and 1 still take one block
        // each. For fire.dds the levels from 128 down take 16384, 4096, 1024, 256, 64, 16, 16 and
        // 16 bytes, 21872 in sum.
        for (std::uint32_t side = c.side;; side /= 2) {
            total += static_cast<std::uint64_t>((side + 3) / 4) * ((side + 3) / 4) * c.blockBytes;
            // Tested after the level is added, so that 1 x 1 is counted; halving once more would
            // give 0 and the loop would not end.
            if (side == 1) break;
        }
        // A DDS file starts with 128 bytes, the 4-byte magic and a 124-byte header, which makes
        // 22000 bytes for fire.dds and 43832 for torch.dds.
        EXPECT_EQ(fs::file_size(generated / c.file), 128 + total) << c.file;
    }
}

TEST(GeneratedAssets, PicturesAndSkyDecodeWithTheChannelsTheLoadersExpect) {
    // The callback hands back the channel count it is given, asking for the pixels in the file's
    // own layout instead of a conversion.
    auto decode = [](const fs::path& path) {
        return vantreval::decodeImage(path.string(), [](int channels) { return channels; });
    };
    const auto portrait = decode(generated / "uiPictures/portrait.png");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait.fileChannels, 3);
    // The cast comes before the division; dividing the integers would cut the ratio down to 1.
    EXPECT_NEAR(static_cast<float>(portrait.width) / portrait.height, 1.4f, 0.05f); // its HUD box

    const auto key = decode(generated / "uiPictures/key.png");
    ASSERT_TRUE(key);
    // Stops the test on any other count, because alphaAt steps four bytes per pixel and would read
    // past the end of a three-channel picture.
    ASSERT_EQ(key.fileChannels, 4);
    // Borrowed from key, which owns the pixels and has to stay alive while alphaAt is used.
    const unsigned char* px = key.pixels.get();
    const auto alphaAt = [&](int x, int y) { return px[(y * key.width + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(2, key.height - 3), 0);               // transparent corner
    EXPECT_EQ(alphaAt(key.width / 2, key.height / 2), 255); // solid shaft

    int side = 0;
    for (const char* face : {"right", "left", "top", "bottom", "front", "back"}) {
        const auto image = decode(generated / "geometry/cubemap" / (std::string(face) + ".png"));
        ASSERT_TRUE(image) << face;
        EXPECT_EQ(image.fileChannels, 3) << face;
        EXPECT_EQ(image.width, image.height) << face;
        // The first face sets the size and the other five are held to it, as the faces of a cube
        // map must be square and of one size.
        if (side == 0) side = image.width;
        EXPECT_EQ(image.width, side) << face;
    }
}

TEST(GeneratedAssets, FontOpensAndCoversTheGameTexts) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, (generated / "fonts/Rockers_Garage.ttf").c_str(), 0, &face), 0);
    // FreeType gives index 0 for a character the font has no glyph for. The characters are plain
    // ASCII, so the cast from char cannot turn one into a huge code.
    for (char c : std::string("Collect4keystowin.YouWon!"))
        EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << c;
    // The face goes first: closing the library also destroys the faces opened from it, and the
    // handle would then be stale.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    EXPECT_NE(readFile(generated / "fonts/Rockers_Garage.LICENSE.txt").find("Open Font License"),
              std::string::npos);
}

// The window asks for 1280 x 720, which fits most screens and keeps a
// software rasteriser smooth; the renderer switches hold their defaults.
TEST(GeneratedAssets, SettingsHoldTheShippedValues) {
    const vantreval::SettingsFile window("assets/settings/window.ini");
    EXPECT_EQ(window.parseError(), 0);
    // Each fallback differs from the expected value, here -1 and below the opposite boolean, so a
    // key that is missing from the file fails instead of passing by its default.
    EXPECT_EQ(window.getInteger("window", "width", -1), 1280);
    EXPECT_EQ(window.getInteger("window", "height", -1), 720);
    EXPECT_EQ(window.getInteger("window", "refresh_rate", -1), 60);
    EXPECT_FALSE(window.getBoolean("window", "fullscreen", true));
    // The comfort keys it documents are all usable and leave today's behaviour.
    std::ostringstream messages;
    const vantreval::ControlSettings controls = vantreval::readControlSettings(window, messages);
    const vantreval::PacingSettings pacing = vantreval::readPacingSettings(window, messages);
    // Both readers write their complaints to this stream, so an empty text means that neither
    // objected to a value.
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(controls.mouseSensitivity, 1.0f);
    EXPECT_FALSE(controls.invertMouseY);
    // Compared with a default-constructed StickTurn rather than a number, so the file has to
    // follow when the default in the code changes.
    EXPECT_EQ(controls.stick.radiansPerSecond, vantreval::StickTurn{}.radiansPerSecond);
    EXPECT_FALSE(controls.stick.invertY);
    EXPECT_FALSE(pacing.vsync.has_value()) << "the swap interval stays the driver's";
    EXPECT_EQ(pacing.maxFps, 0);

    const vantreval::SettingsFile renderer("assets/settings/renderer_standard.ini");
    EXPECT_EQ(renderer.parseError(), 0);
    // The fallback is true for these switches, so each must be present in the file and set to off.
    for (const char* off : {"wireframe", "backface_culling", "normals", "texcoords"})
        EXPECT_FALSE(renderer.getBoolean("renderer", off, true)) << off;
    EXPECT_TRUE(renderer.getBoolean("renderer", "depthtest", false));

    const vantreval::SettingsFile camera("assets/settings/camera_front.ini");
    EXPECT_EQ(camera.parseError(), 0);
}

} // namespace
