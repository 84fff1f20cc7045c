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

enum class Damage {
    missing,
    empty,
    half,
    randomBytes,
    contents,
    squarePicture,
    widePicture,
    soundHeader, // a WAV header claiming 32767 channels
};

constexpr int kPlays = 0; // the game draws frames and ends with 0 on Escape

struct HostileCase {
    std::string name;
    const char* file;
    Damage damage;
    int exitStatus; // kPlays, or the status of a fatal start
    // The start of a line the run prints ("{tree}" stands for the scratch
    // tree); empty when the damage goes unnoticed (a harmless settings file).
    std::string expectedLine;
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
constexpr const char* kChime = "assets/sounds/key_chime.wav";
constexpr const char* kLava = "assets/sounds/lava_loop.ogg";

// Lines that name the damaged file ("{file}").
constexpr const char* kNotFound = "Could not find texture file: {file}";
constexpr const char* kUnreadablePicture = "Failed to load texture: {tree}/{file}";
constexpr const char* kWrongSkyFace =
    "Sky face of the wrong size: {tree}/{file} is {size}; the faces must be square and of one size";
constexpr const char* kAssimpError = "ERROR::ASSIMP:: ";
constexpr const char* kRefusedMaterial =
    "Material file refused, the model imports without it: "
    "{tree}/assets/geometry/key/key.mtl (a statement comes before the first newmtl)";
constexpr const char* kFontError = "ERROR::FREETYPE: Failed to load font";
// Sounds are never fatal: one line names the file, and it stays silent.
constexpr const char* kBadSound = "Sound: {tree}/{file} ";

std::string replaced(std::string text, const std::string& pattern, const std::string& by) {
    for (std::size_t at; (at = text.find(pattern)) != std::string::npos;)
        text.replace(at, pattern.size(), by);
    return text;
}

// A case's name is its group's followed by the damage done.
const char* damageName(Damage damage) {
    switch (damage) {
    case Damage::missing:
        return "Missing";
    case Damage::empty:
        return "Empty";
    case Damage::half:
        return "Half";
    case Damage::randomBytes:
        return "Random";
    case Damage::squarePicture:
        return "Smaller";
    case Damage::widePicture:
        return "NotSquare";
    case Damage::soundHeader:
        return "AbsurdHeader";
    case Damage::contents:
        break;
    }
    return "";
}

class CaseTable {
public:
    // One case for each damage done to `file`, all with the same outcome.
    CaseTable& add(const char* group, const char* file, std::initializer_list<Damage> damages,
                   int exitStatus, const std::string& expectedLine) {
        for (const Damage damage : damages)
            cases_.push_back({std::string(group) + damageName(damage), file, damage, exitStatus,
                              replaced(expectedLine, "{file}", file)});
        return *this;
    }
    // A case of its own: written contents, or a window of other than the usual size.
    CaseTable& add(HostileCase c) {
        cases_.push_back(std::move(c));
        return *this;
    }
    std::vector<HostileCase> cases() const { return cases_; }

private:
    std::vector<HostileCase> cases_;
};

std::vector<HostileCase> hostileCases() {
    using enum Damage;
    return CaseTable()
        // Settings: a broken file is read as far as it goes; defaults fill the rest.
        .add("Settings", kCameraFile, {missing}, kPlays,
             "ERROR: Failed to load '{file}'. Using default values instead.")
        .add("Settings", kCameraFile, {empty}, kPlays, "")
        .add({"SettingsHalf", kWindowFile, half, kPlays, "", nullptr, "320x1080"})
        .add({"SettingsRandom", kWindowFile, randomBytes, kPlays, "", nullptr, "1920x1080"})
        .add({"WindowWidthZeroAndRefreshRateZero", kWindowFile, contents, kPlays,
              "Window settings: refresh_rate = 0 is out of range; using 60",
              "[window]\nwidth = 0\nheight = 180\nrefresh_rate = 0\n", "1920x180"})
        .add({"WindowHeightNegative", kWindowFile, contents, kPlays,
              "Window settings: height = -180 is out of range; using 1080",
              "[window]\nwidth = 320\nheight = -180\n", "320x1080"})
        .add({"WindowBeyondTheScreen", kWindowFile, contents, kPlays,
              "Window settings: width = 100000 is out of range; using 1920",
              "[window]\nwidth = 100000\nheight = 180\n", "1920x180"})
        // Shaders: fatal.
        .add("Shader", kShader, {missing}, 1, "Could not find shader file: {file}")
        .add("Shader", kShader, {empty, half, randomBytes}, 1, "Failed to compile shader: {file}")
        // DDS textures: missing is fatal, unreadable ones leave the texture empty.
        .add("Dds", kDds, {missing}, 1, kNotFound)
        .add("Dds", kDds, {empty, half, randomBytes}, kPlays,
             "Unable to load DDS image file from path[{tree}/{file}]")
        .add("SkinDds", kSkinDds, {half, randomBytes}, kPlays,
             "Unable to load DDS image file from path[{tree}/{file}]")
        // HUD pictures and model textures (PNG).
        .add("Picture", kPicture, {missing}, 1, kNotFound)
        .add("Picture", kPicture, {empty, half, randomBytes}, kPlays, kUnreadablePicture)
        .add("ModelPicture", kModelPicture, {missing, half, randomBytes}, kPlays,
             "Texture failed to load at path: gold.png")
        // Sky faces.
        .add("SkyFace", kSkyFace, {missing}, 1, kNotFound)
        .add("SkyFace", kSkyFace, {empty, half, randomBytes}, kPlays, kUnreadablePicture)
        .add("SkyFace", kSkyFace, {squarePicture}, kPlays,
             replaced(kWrongSkyFace, "{size}", "64x64"))
        .add("SkyFace", kSkyFace, {widePicture}, kPlays, replaced(kWrongSkyFace, "{size}", "64x32"))
        // OBJ models and their materials.
        .add("Obj", kObj, {missing}, 1, kNotFound)
        .add("Obj", kObj, {empty}, kPlays, kAssimpError)
        .add("Obj", kObj, {half}, kPlays,
             "Model file cut short (its last line is unfinished): {tree}/{file}")
        .add("Obj", kObj, {randomBytes}, kPlays, kAssimpError)
        .add("Mtl", kMtl, {missing, empty, half}, kPlays, "")
        // Assimp's reader would write through a null material when a texture
        // (or some values) comes first; only files naming a material first pass.
        .add("Mtl", kMtl, {randomBytes}, kPlays, kRefusedMaterial)
        .add({"MtlTextureBeforeItsMaterial", kMtl, contents, kPlays, kRefusedMaterial,
              "map_Kd gold.png\nnewmtl gold\n"})
        // The adventurer: model and clip from one FBX file.
        .add("Fbx", kFbx, {missing}, 1, kNotFound)
        .add("Fbx", kFbx, {empty, randomBytes}, kPlays, kAssimpError)
        .add("Fbx", kFbx, {half}, kPlays,
             "ERROR::ASSIMP:: the FBX file ends inside an open block: it is cut short")
        // The font: fatal with -1 (255 to the shell).
        .add("Font", kFont, {missing}, 1, kNotFound)
        .add("Font", kFont, {empty}, 255, kFontError)
        // FreeType opens the first half of the font and finds the glyphs it needs.
        .add("Font", kFont, {half}, kPlays, "")
        .add("Font", kFont, {randomBytes}, 255, kFontError)
        // Sounds: an effect (WAV) and a loop (Ogg Vorbis).
        .add("Sound", kChime, {missing}, kPlays,
             "Sound: {file} is missing; that sound stays silent")
        .add("Sound", kChime, {empty, half, randomBytes, soundHeader}, kPlays, kBadSound)
        .add("SoundLoop", kLava, {half, randomBytes}, kPlays, kBadSound)
        .cases();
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
        case Damage::soundHeader: {
            std::string bytes = original;
            bytes[22] = '\xff'; // the fmt chunk's channel count, little-endian
            bytes[23] = '\x7f';
            scratch.tree.write(c.file, bytes);
            return;
        }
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
    if (!c.expectedLine.empty()) {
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

INSTANTIATE_TEST_SUITE_P(Table, HostileAsset, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return info.param.name;
                         });

} // namespace
