// Broken files in the asset tree, each in a run of the real game: a file
// missing, empty, cut to half, replaced by random bytes, or holding values
// out of range. Every case says what it is about in one line and either stops
// with its exit status (without waiting, standard input is closed) or plays
// on and ends with 0 on Escape. None may crash, hang or upset the driver.
#include "support/child_process.h"
#include "support/frame_capture.h"
#include "support/game_tree.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using namespace vantreval::testing;

enum class Damage { missing, empty, half, randomBytes, contents, squarePicture, widePicture };

constexpr int kPlays = 0; // the game draws frames and ends with 0 on Escape

struct HostileCase {
    const char* name;
    const char* file;
    Damage damage;
    int exitStatus; // kPlays, or the status of a fatal start
    // The start of a line the run prints ("{tree}" stands for the scratch
    // tree); empty when the damage goes unnoticed (a harmless settings file).
    const char* expectedLine;
    const char* contents = nullptr;   // for Damage::contents
    const char* geometry = "320x180"; // of the window, for runs that play
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kSmallWindow = "[window]\nwidth = 320\nheight = 180\nrefresh_rate = 60\n";
// Render targets small enough for a software rasteriser.
const char* const kSmallQuality = "[quality]\nshadow_map_width = 512\nshadow_map_height = "
                                  "512\nbloom_passes = 3\nbloom_downscale = 4\n";

constexpr const char* kWindowFile = "assets/settings/window.ini";
constexpr const char* kCameraFile = "assets/settings/camera_front.ini";
constexpr const char* kShader = "assets/shaders/model.frag";
constexpr const char* kDds = "assets/textures/fire.dds";
constexpr const char* kSkinDds = "assets/textures/Militia-Texture.dds";
constexpr const char* kPicture = "assets/uiPictures/portrait.png";
constexpr const char* kModelPicture = "assets/geometry/key/gold.png";
constexpr const char* kSkyFace = "assets/geometry/cubemap/top.png";
constexpr const char* kObj = "assets/geometry/key/key.obj";
constexpr const char* kMtl = "assets/geometry/key/key.mtl";
constexpr const char* kFbx = "assets/geometry/adventurer/walk.fbx";
constexpr const char* kFont = "assets/fonts/Rockers_Garage.ttf";

const HostileCase kCases[] = {
    // Settings: a broken file is read as far as it goes; defaults fill the rest.
    {"SettingsMissing", kCameraFile, Damage::missing, kPlays,
     "ERROR: Failed to load 'assets/settings/camera_front.ini'. Using default values instead."},
    {"SettingsEmpty", kCameraFile, Damage::empty, kPlays, ""},
    {"SettingsHalf", kWindowFile, Damage::half, kPlays, "", nullptr, "320x1080"},
    {"SettingsRandom", kWindowFile, Damage::randomBytes, kPlays, "", nullptr, "1920x1080"},
    {"WindowWidthZeroAndRefreshRateZero", kWindowFile, Damage::contents, kPlays,
     "Window settings: refresh_rate = 0 is out of range; using 60",
     "[window]\nwidth = 0\nheight = 180\nrefresh_rate = 0\n", "1920x180"},
    {"WindowHeightNegative", kWindowFile, Damage::contents, kPlays,
     "Window settings: height = -180 is out of range; using 1080",
     "[window]\nwidth = 320\nheight = -180\n", "320x1080"},
    {"WindowBeyondTheScreen", kWindowFile, Damage::contents, kPlays,
     "Window settings: width = 100000 is out of range; using 1920",
     "[window]\nwidth = 100000\nheight = 180\n", "1920x180"},
    // Shaders: fatal.
    {"ShaderMissing", kShader, Damage::missing, 1,
     "Could not find shader file: assets/shaders/model.frag"},
    {"ShaderEmpty", kShader, Damage::empty, 1,
     "Failed to compile shader: assets/shaders/model.frag"},
    {"ShaderHalf", kShader, Damage::half, 1, "Failed to compile shader: assets/shaders/model.frag"},
    {"ShaderRandom", kShader, Damage::randomBytes, 1,
     "Failed to compile shader: assets/shaders/model.frag"},
    // DDS textures: missing is fatal, unreadable ones leave the texture empty.
    {"DdsMissing", kDds, Damage::missing, 1,
     "Could not find texture file: assets/textures/fire.dds"},
    {"DdsEmpty", kDds, Damage::empty, kPlays,
     "Unable to load DDS image file from path[{tree}/assets/textures/fire.dds]"},
    {"DdsHalf", kDds, Damage::half, kPlays,
     "Unable to load DDS image file from path[{tree}/assets/textures/fire.dds]"},
    {"DdsRandom", kDds, Damage::randomBytes, kPlays,
     "Unable to load DDS image file from path[{tree}/assets/textures/fire.dds]"},
    {"SkinDdsHalf", kSkinDds, Damage::half, kPlays,
     "Unable to load DDS image file from path[{tree}/assets/textures/Militia-Texture.dds]"},
    {"SkinDdsRandom", kSkinDds, Damage::randomBytes, kPlays,
     "Unable to load DDS image file from path[{tree}/assets/textures/Militia-Texture.dds]"},
    // HUD pictures and model textures (PNG).
    {"PictureMissing", kPicture, Damage::missing, 1,
     "Could not find texture file: assets/uiPictures/portrait.png"},
    {"PictureEmpty", kPicture, Damage::empty, kPlays,
     "Failed to load texture: {tree}/assets/uiPictures/portrait.png"},
    {"PictureHalf", kPicture, Damage::half, kPlays,
     "Failed to load texture: {tree}/assets/uiPictures/portrait.png"},
    {"PictureRandom", kPicture, Damage::randomBytes, kPlays,
     "Failed to load texture: {tree}/assets/uiPictures/portrait.png"},
    {"ModelPictureMissing", kModelPicture, Damage::missing, kPlays,
     "Texture failed to load at path: gold.png"},
    {"ModelPictureHalf", kModelPicture, Damage::half, kPlays,
     "Texture failed to load at path: gold.png"},
    {"ModelPictureRandom", kModelPicture, Damage::randomBytes, kPlays,
     "Texture failed to load at path: gold.png"},
    // Sky faces.
    {"SkyFaceMissing", kSkyFace, Damage::missing, 1,
     "Could not find texture file: assets/geometry/cubemap/top.png"},
    {"SkyFaceEmpty", kSkyFace, Damage::empty, kPlays,
     "Failed to load texture: {tree}/assets/geometry/cubemap/top.png"},
    {"SkyFaceHalf", kSkyFace, Damage::half, kPlays,
     "Failed to load texture: {tree}/assets/geometry/cubemap/top.png"},
    {"SkyFaceRandom", kSkyFace, Damage::randomBytes, kPlays,
     "Failed to load texture: {tree}/assets/geometry/cubemap/top.png"},
    {"SkyFaceSmaller", kSkyFace, Damage::squarePicture, kPlays,
     "Sky face of the wrong size: {tree}/assets/geometry/cubemap/top.png is 64x64; the faces must "
     "be square and of one size"},
    {"SkyFaceNotSquare", kSkyFace, Damage::widePicture, kPlays,
     "Sky face of the wrong size: {tree}/assets/geometry/cubemap/top.png is 64x32; the faces must "
     "be square and of one size"},
    // OBJ models and their materials.
    {"ObjMissing", kObj, Damage::missing, 1,
     "Could not find texture file: assets/geometry/key/key.obj"},
    {"ObjEmpty", kObj, Damage::empty, kPlays, "ERROR::ASSIMP:: "},
    {"ObjHalf", kObj, Damage::half, kPlays,
     "Model file cut short (its last line is unfinished): {tree}/assets/geometry/key/key.obj"},
    {"ObjRandom", kObj, Damage::randomBytes, kPlays, "ERROR::ASSIMP:: "},
    {"MtlMissing", kMtl, Damage::missing, kPlays, ""},
    {"MtlEmpty", kMtl, Damage::empty, kPlays, ""},
    {"MtlHalf", kMtl, Damage::half, kPlays, ""},
    {"MtlRandom", kMtl, Damage::randomBytes, kPlays, ""},
    // The adventurer: model and clip from one FBX file.
    {"FbxMissing", kFbx, Damage::missing, 1,
     "Could not find texture file: assets/geometry/adventurer/walk.fbx"},
    {"FbxEmpty", kFbx, Damage::empty, kPlays, "ERROR::ASSIMP:: "},
    {"FbxHalf", kFbx, Damage::half, kPlays, "ERROR::ASSIMP:: "},
    {"FbxRandom", kFbx, Damage::randomBytes, kPlays, "ERROR::ASSIMP:: "},
    // The font: fatal with -1 (255 to the shell).
    {"FontMissing", kFont, Damage::missing, 1,
     "Could not find texture file: assets/fonts/Rockers_Garage.ttf"},
    {"FontEmpty", kFont, Damage::empty, 255, "ERROR::FREETYPE: Failed to load font"},
    // FreeType opens the first half of the font and finds the glyphs it needs.
    {"FontHalf", kFont, Damage::half, kPlays, ""},
    {"FontRandom", kFont, Damage::randomBytes, 255, "ERROR::FREETYPE: Failed to load font"},
};

std::string replaced(std::string text, const std::string& pattern, const std::string& by) {
    for (std::size_t at; (at = text.find(pattern)) != std::string::npos;)
        text.replace(at, pattern.size(), by);
    return text;
}

// Bytes that depend only on the file's name, so a failure can be repeated.
std::string randomBytes(const std::string& seedText, std::size_t size) {
    std::seed_seq seed(seedText.begin(), seedText.end());
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

Frame pictureOfSize(int width, int height) {
    Frame picture{width, height, std::vector<std::uint8_t>(width * height * 3)};
    for (std::size_t i = 0; i < picture.rgb.size(); ++i)
        picture.rgb[i] = static_cast<std::uint8_t>(i * 7);
    return picture;
}

std::vector<std::string> openGlLines(const std::string& output) {
    std::istringstream lines(output);
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("OpenGL Error")) found.push_back(line);
    return found;
}

// What a run printed besides the lines of every start, for the log.
std::string unusualLines(const std::string& output) {
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const bool usual = line.starts_with("Read shader: ") ||
                           line == "Triangle mesh created successfully" ||
                           line.ends_with(" was initialized.");
        if (!usual) kept += "  " + line + "\n";
    }
    return kept;
}

class HostileAsset : public ::testing::TestWithParam<HostileCase> {
protected:
    GameTree scratch;

    void SetUp() override { scratch.writeSettings(kSmallWindow, kSmallQuality); }

    void damage(const HostileCase& c) const {
        const std::filesystem::path file = scratch.tree.path() / c.file;
        const std::string original = readFile(file);
        ASSERT_FALSE(original.empty()) << c.file;
        std::filesystem::remove(file);
        switch (c.damage) {
        case Damage::missing:
            return;
        case Damage::empty:
            scratch.tree.write(c.file, "");
            return;
        case Damage::half:
            scratch.tree.write(c.file, original.substr(0, original.size() / 2));
            return;
        case Damage::randomBytes:
            // As long as the original, at most 64 kB.
            scratch.tree.write(
                c.file, randomBytes(c.file, std::min<std::size_t>(original.size(), 64 * 1024)));
            return;
        case Damage::contents:
            scratch.tree.write(c.file, c.contents);
            return;
        case Damage::squarePicture:
            ASSERT_TRUE(writePng(file, pictureOfSize(64, 64)));
            return;
        case Damage::widePicture:
            ASSERT_TRUE(writePng(file, pictureOfSize(64, 32)));
            return;
        }
    }
};

TEST_P(HostileAsset, SaysWhatIsWrongAndStopsOrPlaysOn) {
    const HostileCase& c = GetParam();
    damage(c);
    const bool plays = c.exitStatus == kPlays;
    std::string geometry;
    std::size_t colours = 0;
    const ChildResult result = runChild(scratch.game, {}, scratch.tree.path(), 90s, [&](int pid) {
        if (!plays) return;
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        geometry = shellOutput("xdotool getwindowgeometry " + id);
        // Frames are drawn once the start is over: wait for a picture.
        for (int attempt = 0; attempt < 120 && colours <= 100; ++attempt) {
            std::this_thread::sleep_for(500ms);
            colours = colourCount(grabWindow(id));
        }
        shellOutput("xdotool key --window " + id + " Escape");
    });
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.output;
    if (*c.expectedLine) {
        EXPECT_THAT("\n" + result.output, HasSubstr("\n" + replaced(c.expectedLine, "{tree}",
                                                                    scratch.tree.path().string())));
    }
    // The driver reports a failed compilation through the debug output too;
    // any other OpenGL message is a fault of the game.
    const std::vector<std::string> glLines = openGlLines(result.output);
    if (std::string(c.file) == kShader) {
        for (const std::string& line : glLines)
            EXPECT_THAT(line, HasSubstr("[Source = Shader Compiler, Type = Error"));
    } else {
        EXPECT_THAT(glLines, ::testing::IsEmpty());
    }
    if (plays) {
        EXPECT_GT(colours, 100u) << "no frames drawn";
        EXPECT_THAT(geometry, HasSubstr(std::string("Geometry: ") + c.geometry));
    }
    std::cout << "[case] " << c.name << " status " << result.exitStatus << "\n"
              << unusualLines(replaced(result.output, scratch.tree.path().string(), "{tree}"))
              << std::flush;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileAsset, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
