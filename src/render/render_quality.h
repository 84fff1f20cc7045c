#pragma once
// How large the render targets are and how much blurring the bloom does. The
// defaults are the full-quality values; the [quality] section of the renderer
// settings file picks a profile (full, medium, low, or auto: low on a
// software rasteriser) and its keys override the profile's values one by one.
#include <iosfwd>
#include <string>

namespace vantreval {

class SettingsFile;

struct RenderQuality {
    int shadowMapWidth = 16384;
    int shadowMapHeight = 8192;
    int bloomPasses = 19;     // odd, so the last pass blurs along x
    int bloomDownscale = 1;   // bloom targets at window / this
    float renderScale = 1.0f; // scene target at this fraction of the window
    int samples = 4;          // multisampling of the window; 0 = none
    // The scene's scale follows the frame time, between minRenderScale and 1,
    // starting at renderScale; a render_scale key in the file turns it off.
    bool dynamicScale = false;
    float minRenderScale = 0.5f;
    int targetFps = 0; // frame rate it holds; 0: 45 on a software rasteriser, else the display's
    // The same picture with fewer shaded pixels: the floor's and the maze's
    // depth laid down first by a program that shades nothing, so each of
    // their pixels is lit once, and the sky drawn after the opaque objects,
    // only where none of them is.
    bool depthPrepass = false;
    // The level's normal maps: off, its surfaces are lit by their own
    // normals, which costs a software rasteriser a quarter less per pixel.
    bool normalMaps = true;
    // A scene smaller than the window is sharpened by this much (0 to 1)
    // before it is scaled up.
    float sharpness = 0.0f;
};

enum class RenderProfile { full, medium, low };

// The full profile is the default-constructed RenderQuality.
RenderQuality profileQuality(RenderProfile profile);

// Whether a GL_RENDERER string names a software rasteriser (llvmpipe,
// softpipe, swrast, ...), where the full profile is a slide show.
bool isSoftwareRenderer(const std::string& renderer);

// The "profile" key's value decides alone unless it is auto (or missing, or
// not a profile): then the renderer does, which must be known before the window.
bool profileNeedsRenderer(const std::string& profileKey);

struct ProfileChoice {
    RenderProfile profile = RenderProfile::full;
    bool lowForSoftware = false; // auto chose low because of the renderer
};

// A value that is not full, medium, low or auto is reported on one line to
// `messages` and taken as auto. `renderer` is only read for auto.
ProfileChoice chooseRenderProfile(const std::string& profileKey, const std::string& renderer,
                                  std::ostream& messages);

// The one line the game prints when auto chose low.
std::string lowProfileNotice(const std::string& renderer, const std::string& settingsPath);

// Pixel sizes of the three kinds of target for one window.
struct TargetSizes {
    int shadowWidth = 0;
    int shadowHeight = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int bloomWidth = 0;
    int bloomHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    // The part of the scene and bloom targets a frame draws into: all of
    // them at a fixed scale; with a moving scale the targets have the
    // window's size and the part follows the scale.
    int sceneViewWidth = 0;
    int sceneViewHeight = 0;
    int bloomViewWidth = 0;
    int bloomViewHeight = 0;
    bool scaleMoves = false;
};

inline constexpr const char* qualitySection = "quality";

// Reads the optional [quality] size keys over `base` (the profile's values).
// A missing key keeps the base value; a value that is not a number or out of
// range (zero, negative, larger than `maxTextureSize`, an even pass count, a
// scale outside (0, 1]) is reported on one line to `messages` and replaced by
// the base value. "samples" is not read here (see readSamples).
RenderQuality readRenderQuality(const SettingsFile& settings, int maxTextureSize,
                                std::ostream& messages, const RenderQuality& base = {});

// The "samples" key (0 to 16) over `base`; read before the window exists.
int readSamples(const SettingsFile& settings, int base, std::ostream& messages);

// Scene and bloom sizes never drop below one pixel. With a dynamic scale the
// scene target has the window's size and its view starts at renderScale.
TargetSizes targetSizes(const RenderQuality& quality, int windowWidth, int windowHeight);

// The views for a scene at `scale` of the window, within the targets; the
// bloom's view is the same fraction of its target as the scene's.
void setSceneScale(TargetSizes& sizes, float scale);

} // namespace vantreval
