#pragma once
// The level's content as data: every object with its file, import options,
// program, matrix and surface values; the torch, the lights and the screen
// texts. The start-up sequence creates from it and the frame draws from it;
// nothing here needs an OpenGL context.
#include "run/split_times.h"
#include "level/level_facts.h"
#include "level/shipped_models.h"
#include "render/shader_programs.h"
#include "render/text_layout.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval::scene {

inline constexpr ModelEntry idleModel{"assets/geometry/adventurer/idle.fbx", Physics::none, false};
inline constexpr ModelEntry lavaModel{"assets/geometry/lava/lava.obj", Physics::none, true};
// The statue's levels of detail (statue_detail.h) all lie in this folder.
inline constexpr std::string_view statueFolder = "assets/geometry/statue/";

inline constexpr std::string_view skinTexturePath = "assets/textures/Militia-Texture.dds";
inline constexpr std::string_view fireTexturePath = "assets/textures/fire.dds";
inline constexpr std::string_view torchTexturePath = "assets/textures/torch.dds";
inline constexpr std::string_view portraitPicturePath = "assets/uiPictures/portrait.png";
inline constexpr std::string_view keyPicturePath = "assets/uiPictures/key.png";

// Fixed model matrices.
glm::mat4 floorMatrix();
glm::mat4 lavaMatrix();
glm::mat4 statueMatrix();
glm::mat4 keyMatrix(const glm::vec3& position);

// The diamond turns this much about y every frame, so its speed follows the frame rate.
inline constexpr float diamondTurnPerFrame = 0.0017453292f;
glm::mat4 turnDiamond(const glm::mat4& diamondMatrix);

// Surface values.
struct LitSurface {
    glm::vec3 materialCoefficients; // ambient, diffuse, specular
    float specularAlpha;
};
inline constexpr LitSurface playerAndLevelSurface{{0.1f, 0.7f, 0.1f}, 1.0f};

struct PbrSurface {
    float metallic, roughness, ao, interpolationFactor;
};
inline constexpr PbrSurface podestSurface{0.0f, 0.9f, 0.7f, 0.005f};
inline constexpr PbrSurface statueSurface{0.0f, 0.1f, 1.0f, 0.8f};

// Preview objects, drawn with the pbs program while the preview is on, around
// the player's position q.
enum class PreviewModel { key, maze };
struct PreviewObject {
    PreviewModel model;
    glm::mat4 matrix;
    PbrSurface surface;
};
std::array<PreviewObject, 3> previewObjects(const glm::vec3& q);

// Emissive colours of the lightning program.
enum LightColor : std::size_t { keyLight = 0, lavaLight = 1, flameLight = 2, diamondLight = 3 };
inline constexpr std::array<glm::vec3, 4> lightColors = {glm::vec3{5.0f}, glm::vec3{150.0f},
                                                         glm::vec3{1.5f}, glm::vec3{20.0f}};

// How strongly the brightest things glow, over their colours above and the
// bloom: as shipped, or softer for players sensitive to bright light.
struct GlareLevels {
    float bloom = 1.0f;
    float lava = 1.0f;
    float diamond = 1.0f;
};
inline constexpr GlareLevels shippedGlare{};
inline constexpr GlareLevels reducedGlare{0.35f, 0.3f, 0.4f};

// The torch: four boxes of 0.34 a side.
inline constexpr float torchBoxSize = 0.34f;
struct TorchBox {
    std::shared_ptr<Shader> ShaderPrograms::*program;
    glm::vec3 materialCoefficients;
    float specularAlpha;
    bool fireTexture; // fire.dds, otherwise torch.dds
    glm::mat4 initialMatrix;
};
TorchBox flameBox();
TorchBox handleBox();
TorchBox flameShadowBox();
TorchBox handleShadowBox();

// Where the torch is, carried beside the player's capsule centre p.
glm::vec3 flamePoint(const glm::vec3& p);
glm::vec3 handlePoint(const glm::vec3& p);

struct TorchMatrices {
    glm::mat4 flame; // before its draw scale (flameDrawMatrix)
    glm::mat4 handle;
    glm::mat4 flameShadow;
    glm::mat4 handleShadow; // the handle's own matrix
};
TorchMatrices torchMatrices(const glm::vec3& playerPosition);
glm::mat4 initialFlameMatrix();
// The flame is drawn at a tenth of its matrix's size: the first three columns times 0.1.
glm::mat4 flameDrawMatrix(const glm::mat4& flameMatrix);

// Lights.
struct DirectionalLightValues {
    glm::vec3 color, direction;
};
struct PointLightValues {
    glm::vec3 color, position, attenuation;
};
inline constexpr DirectionalLightValues sunLight{{0.3f, 0.3f, 0.3f}, {-2.0f, -4.0f, -1.0f}};
inline constexpr PointLightValues torchLight{
    {1.8f, 1.8f, 1.8f}, {0.0f, 5.0f, 0.0f}, {1.0f, 0.7f, 1.8f}};

// The two screen texts, in window pixels from the bottom left.
struct ScreenText {
    std::string_view text;
    float x, y, scale;
    glm::vec3 color;
};
ScreenText winText(int width, int height);  // "You Won!"
ScreenText hintText(int width, int height); // "Collect 4 keys to win."
// The goal in words, over the controls at the start.
std::string goalInWords();
// The notice at the goal reached with `counted` of the `needed` keys.
std::string goalNeedsKeys(int counted, int needed);
inline constexpr float hintSeconds = 10.0f; // of summed frame time
// The controls panel shows at the start until the player moves or this much game time passes.
inline constexpr float controlsSeconds = 8.0f;

// Beside "You Won!": the time the win took, the best time so far and the
// seconds until the game ends, on two smaller lines below it.
struct OwnedScreenText {
    std::string text;
    float x, y, scale;
    glm::vec3 color;
    // Lines marked so are drawn together on one dark band, readable over the
    // lava's glow.
    bool backed = false;
    // A caption: centred across the window on its own dark band.
    bool caption = false;
};
// `unkept`: why the run keeps no record ("assisted", "the demo's"), or empty.
// Times are in the splits' form, 2:43.40.
std::vector<OwnedScreenText> winFigures(int width, int height, float seconds,
                                        std::optional<float> bestSeconds, bool newBest,
                                        float secondsLeft, const std::string& unkept = {});
// Below those two lines: the run's splits, each with its difference to the
// best run's and the best split, in a colour that repeats the sign and word.
std::vector<OwnedScreenText> winSplitLines(int width, int height,
                                           const std::vector<SplitLine>& splits);

// The sounds' captions, oldest at the top, newest at the bottom, centred
// low in the window; `interfaceScale` spaces them as their scale grows.
std::vector<OwnedScreenText> captionLines(const std::vector<std::string>& captions, int width,
                                          int height, float interfaceScale = 1.0f);

// Where a line of `extent` is drawn in a window of that size: fitted to it,
// a caption centred across it.
TextPlacement placeScreenText(const OwnedScreenText& line, const TextExtent& extent, int width,
                              int height);

// Where the lines are drawn in a window of that size (window pixels from the
// bottom left), measured with the loaded font: one box a line, in order,
// and the one dark band under the backed lines, if any (a caption has a
// band of its own).
struct ScreenTextBoxes {
    std::vector<TextBox> lines;
    std::optional<TextBox> band;
};
ScreenTextBoxes screenTextBoxes(const std::vector<OwnedScreenText>& lines, int width, int height);

// The win screen's lines (winText's, winFigures', winSplitLines') at the
// interface's `scale`: each below the one before with a gap between their
// boxes (the splits' band too), and all of them smaller together where they
// would reach past the window or over one of `avoid` (the HUD's windows, in
// window pixels from the bottom left). At scale 1 they keep their design
// where their boxes keep apart.
std::vector<OwnedScreenText> layOutWinScreen(std::vector<OwnedScreenText> lines, int width,
                                             int height, float scale,
                                             const std::vector<TextBox>& avoid);

// Under the closing line, above the splits: the keys that play on ("F5:
// this maze again   F8: another maze"), `keys` already in words.
OwnedScreenText winChoicesLine(int width, int height, const std::string& keys);

glm::vec3 splitColour(SplitLead lead);
glm::mat4 textProjection(int width, int height);

} // namespace vantreval::scene
