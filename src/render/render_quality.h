#pragma once
// How large the render targets are and how much blurring the bloom does. The
// defaults are the full-quality values; the [quality] section of the renderer
// settings file can lower them for machines without a fast GPU.
#include <iosfwd>

namespace vantreval {

class SettingsFile;

struct RenderQuality {
    int shadowMapWidth = 16384;
    int shadowMapHeight = 8192;
    int bloomPasses = 19;     // odd, so the last pass blurs along x
    int bloomDownscale = 1;   // bloom targets at window / this
    float renderScale = 1.0f; // scene target at this fraction of the window
};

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
};

inline constexpr const char* kQualitySection = "quality";

// Reads the optional [quality] keys. A missing key keeps its default; a value
// that is not a number or out of range (zero, negative, larger than
// `maxTextureSize`, an even pass count, a scale outside (0, 1]) is reported on
// one line to `messages` and replaced by the default.
RenderQuality readRenderQuality(const SettingsFile& settings, int maxTextureSize,
                                std::ostream& messages);

// Scene and bloom sizes never drop below one pixel.
TargetSizes targetSizes(const RenderQuality& quality, int windowWidth, int windowHeight);

} // namespace vantreval
