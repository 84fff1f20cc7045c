// Broken files in the asset tree, each in a run of the real game: a file
// missing, empty, cut to half, replaced by random bytes, holding values out
// of range, or a named pipe in its place. Every case says what it is about in
// one line and either stops with its exit status (without waiting, standard
// input is closed) or plays on and ends with 0 on Escape. None may crash,
// hang or upset the driver.
#include "support/child_process.h"
#include "support/frame_capture.h"
#include "support/game_tree.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <sys/stat.h>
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
    namedPipe,   // which no one writes to: opening it would wait for ever
};

constexpr int playsStatus = 0; // the game draws frames and ends with 0 on Escape

struct HostileCase {
    std::string name;
    const char* file;
    Damage damage;
    int exitStatus; // playsStatus, or the status of a fatal start
    // The start of a line the run prints ("{tree}" stands for the scratch
    // tree); empty when the damage goes unnoticed (a harmless settings file).
    std::string expectedLine;
    const char* contents = nullptr;   // for Damage::contents
    const char* geometry = "320x180"; // of the window, for runs that play
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const smallWindow = "[window]\nwidth = 320\nheight = 180\nrefresh_rate = 60\n";
// Render targets small enough for a software rasteriser.
const char* const smallQuality = "[quality]\nshadow_map_width = 512\nshadow_map_height = "
                                 "512\nbloom_passes = 3\nbloom_downscale = 4\n";

constexpr const char* windowFile = "assets/settings/window.ini";
constexpr const char* cameraFile = "assets/settings/camera_front.ini";
constexpr const char* shaderFile = "assets/shaders/model.frag";
constexpr const char* ddsFile = "assets/textures/fire.dds";
constexpr const char* skinDds = "assets/textures/Militia-Texture.dds";
constexpr const char* pictureFile = "assets/uiPictures/portrait.png";
constexpr const char* modelPicture = "assets/geometry/key/gold.png";
constexpr const char* skyFace = "assets/geometry/cubemap/top.png";
constexpr const char* objSource = "assets/geometry/key/key.obj";
constexpr const char* mtlSource = "assets/geometry/key/key.mtl";
constexpr const char* fbxFile = "assets/geometry/adventurer/walk.fbx";
constexpr const char* fontFile = "assets/fonts/Rockers_Garage.ttf";
constexpr const char* chime = "assets/sounds/key_chime.wav";
constexpr const char* lava = "assets/sounds/lava_loop.ogg";

// Lines that name the damaged file ("{file}").
constexpr const char* notFound = "Could not find texture file: {file}";
constexpr const char* unreadablePicture = "Failed to load texture: {tree}/{file}";
constexpr const char* wrongSkyFace =
    "Sky face of the wrong size: {tree}/{file} is {size}; the faces must be square and of one size";
constexpr const char* assimpError = "ERROR::ASSIMP:: ";
constexpr const char* refusedMaterial =
    "Material file refused, the model imports without it: "
    "{tree}/assets/geometry/key/key.mtl (a statement comes before the first newmtl)";
constexpr const char* pipedModel = "ERROR::ASSIMP:: {tree}/{file} is a named pipe, not a file";
constexpr const char* fontError = "ERROR::FREETYPE: Failed to load font";
// Sounds are never fatal: one line names the file, and it stays silent.
constexpr const char* badSound = "Sound: {tree}/{file} ";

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
    case Damage::namedPipe:
        return "Pipe";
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
        .add("Settings", cameraFile, {missing}, playsStatus,
             "ERROR: Failed to load '{file}'. Using default values instead.")
        .add("Settings", cameraFile, {empty}, playsStatus, "")
        .add({"SettingsHalf", windowFile, half, playsStatus, "", nullptr, "320x1080"})
        .add({"SettingsRandom", windowFile, randomBytes, playsStatus, "", nullptr, "1920x1080"})
        .add({"WindowWidthZeroAndRefreshRateZero", windowFile, contents, playsStatus,
              "Window settings: refresh_rate = 0 is out of range; using 60",
              "[window]\nwidth = 0\nheight = 180\nrefresh_rate = 0\n", "1920x180"})
        .add({"WindowHeightNegative", windowFile, contents, playsStatus,
              "Window settings: height = -180 is out of range; using 1080",
              "[window]\nwidth = 320\nheight = -180\n", "320x1080"})
        .add({"WindowBeyondTheScreen", windowFile, contents, playsStatus,
              "Window settings: width = 100000 is out of range; using 1920",
              "[window]\nwidth = 100000\nheight = 180\n", "1920x180"})
        // Shaders: fatal.
        .add("Shader", shaderFile, {missing}, 1, "Could not find shader file: {file}")
        .add("Shader", shaderFile, {empty, half, randomBytes}, 1,
             "Failed to compile shader: {file}")
        .add("Shader", shaderFile, {namedPipe}, 1,
             "Unable to load file[{tree}/{file}]: is a named pipe, not a file")
        // DDS textures: missing is fatal, unreadable ones leave the texture empty.
        .add("Dds", ddsFile, {missing}, 1, notFound)
        .add("Dds", ddsFile, {empty, half, randomBytes}, playsStatus,
             "Unable to load DDS image file from path[{tree}/{file}]")
        .add("SkinDds", skinDds, {half, randomBytes}, playsStatus,
             "Unable to load DDS image file from path[{tree}/{file}]")
        .add("Dds", ddsFile, {namedPipe}, playsStatus,
             "Unable to load DDS image file from path[{tree}/{file}]: is a named pipe, not a file")
        // HUD pictures and model textures (PNG).
        .add("Picture", pictureFile, {missing}, 1, notFound)
        .add("Picture", pictureFile, {empty, half, randomBytes}, playsStatus, unreadablePicture)
        .add("ModelPicture", modelPicture, {missing, half, randomBytes}, playsStatus,
             "Texture failed to load at path: gold.png")
        // Sky faces.
        .add("SkyFace", skyFace, {missing}, 1, notFound)
        .add("SkyFace", skyFace, {empty, half, randomBytes}, playsStatus, unreadablePicture)
        .add("SkyFace", skyFace, {squarePicture}, playsStatus,
             replaced(wrongSkyFace, "{size}", "64x64"))
        .add("SkyFace", skyFace, {widePicture}, playsStatus,
             replaced(wrongSkyFace, "{size}", "64x32"))
        // OBJ models and their materials.
        .add("Obj", objSource, {missing}, 1, notFound)
        .add("Obj", objSource, {empty}, playsStatus, assimpError)
        .add("Obj", objSource, {half}, playsStatus,
             "Model file cut short (its last line is unfinished): {tree}/{file}")
        .add("Obj", objSource, {randomBytes}, playsStatus, assimpError)
        // The key is also part of the level's collision and of its fingerprint.
        .add("Obj", objSource, {namedPipe}, playsStatus, pipedModel)
        .add("Mtl", mtlSource, {missing, empty, half}, playsStatus, "")
        // Assimp's reader would write through a null material when a texture
        // (or some values) comes first; only files naming a material first pass.
        .add("Mtl", mtlSource, {randomBytes}, playsStatus, refusedMaterial)
        .add({"MtlTextureBeforeItsMaterial", mtlSource, contents, playsStatus, refusedMaterial,
              "map_Kd gold.png\nnewmtl gold\n"})
        .add("Mtl", mtlSource, {namedPipe}, playsStatus,
             "Material file refused, the model imports without it: {tree}/{file} (is a named "
             "pipe, not a file)")
        // The adventurer: model and clip from one FBX file.
        .add("Fbx", fbxFile, {missing}, 1, notFound)
        .add("Fbx", fbxFile, {empty, randomBytes}, playsStatus, assimpError)
        .add("Fbx", fbxFile, {half}, playsStatus,
             "ERROR::ASSIMP:: the FBX file ends inside an open block: it is cut short")
        .add("Fbx", fbxFile, {namedPipe}, playsStatus, pipedModel)
        // The font: fatal with -1 (255 to the shell).
        .add("Font", fontFile, {missing}, 1, notFound)
        .add("Font", fontFile, {empty}, 255, fontError)
        // FreeType opens the first half of the font and finds the glyphs it needs.
        .add("Font", fontFile, {half}, playsStatus, "")
        .add("Font", fontFile, {randomBytes}, 255, fontError)
        .add("Font", fontFile, {namedPipe}, 255,
             "ERROR::FREETYPE: Failed to load font {tree}/{file}: is a named pipe, not a file")
        // Sounds: an effect (WAV) and a loop (Ogg Vorbis).
        .add("Sound", chime, {missing}, playsStatus,
             "Sound: {file} is missing; that sound stays silent")
        .add("Sound", chime, {empty, half, randomBytes, soundHeader}, playsStatus, badSound)
        .add("SoundLoop", lava, {half, randomBytes}, playsStatus, badSound)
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

    void SetUp() override { scratch.writeSettings(smallWindow, smallQuality); }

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
        case Damage::namedPipe:
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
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
    const bool plays = c.exitStatus == playsStatus;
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
        typeKeys(id, "Escape");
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
    if (std::string(c.file) == shaderFile) {
        for (const std::string& line : glLines)
            EXPECT_THAT(line, HasSubstr("[Source = Shader Compiler, Type = Error"));
    } else {
        EXPECT_THAT(glLines, ::testing::IsEmpty());
    }
    if (plays) {
        EXPECT_GT(colours, 100u) << "no frames drawn; the game printed:\n" << result.output;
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
