#include "render/render_quality.h"

#include "framework/checked_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace vantreval {
namespace {

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values other than EOF, and char may be signed, so each
    // byte goes through unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

RenderQuality profileQuality(RenderProfile profile) {
    RenderQuality quality;
    if (profile == RenderProfile::medium) {
        // For integrated graphics, whose memory is the system's: the full
        // profile's shadow map alone is 512 MB to clear and fill each frame
        // and its bloom reads and writes the window 19 times over. A quarter
        // of the shadow texels in each direction still gives a few texels per
        // wall stone; the bloom at half size with 5 passes spreads as far on
        // screen as 19 at full size (the blur's width grows with the square
        // root of the passes). The scene at three quarters of the window
        // roughly halves its pixels; as it is scaled up to the window, the
        // window's multisampling would only smooth the HUD, so it goes.
        quality.shadowMapWidth = 4096;
        quality.shadowMapHeight = 2048;
        quality.bloomPasses = 5;
        quality.bloomDownscale = 2;
        quality.renderScale = 0.75f;
        quality.samples = 0;
        quality.depthPrepass = true;
    }
    if (profile == RenderProfile::low) {
        // Measured on llvmpipe with two cores: every pass stays, at sizes that
        // keep 1280 x 720 playable. The window's multisampling alone costs
        // more than a whole frame there. Each blur pass costs about the same
        // whatever its size, so the bloom blurs a smaller target fewer times
        // to the same reach on screen.
        quality.shadowMapWidth = 1024;
        quality.shadowMapHeight = 512;
        quality.bloomPasses = 3;
        quality.bloomDownscale = 8;
        quality.renderScale = 0.4f;
        quality.samples = 0;
        // Where the machine has time to spare the scene grows back towards
        // the window's size.
        quality.dynamicScale = true;
        quality.minRenderScale = 0.25f;
        quality.depthPrepass = true;
        // The normal maps' relief is a quarter of the scene's cost per pixel,
        // and at the scales this profile reaches the full picture's walls and
        // floor differ from flat-lit ones by less than the scale itself costs.
        quality.normalMaps = false;
        // Sharpened a little before it is scaled up: edges read crisper, and
        // the picture comes nearer the full one (the route frames' error at
        // half scale 0.0107, 0.0122, 0.0139 instead of 0.0113, 0.0127, 0.0142).
        quality.sharpness = 0.3f;
    }
    return quality;
}

bool isSoftwareRenderer(const std::string& renderer) {
    static constexpr std::array<const char*, 6> softwareNames = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render"};
    const std::string lower = lowerCase(renderer);
    // Drivers put more text around the name, so a part of the string is enough: "LLVMPIPE (2
    // threads)" matches "llvmpipe". The table's entries must be lower case, since they are
    // compared with lowered text.
    return std::any_of(softwareNames.begin(), softwareNames.end(), [&lower](const char* name) {
        return lower.find(name) != std::string::npos;
    });
}

bool profileNeedsRenderer(const std::string& profileKey) {
    const std::string key = lowerCase(profileKey);
    return key != "full" && key != "medium" && key != "low";
}

ProfileChoice chooseRenderProfile(const std::string& profileKey, const std::string& renderer,
                                  std::ostream& messages) {
    const std::string key = lowerCase(profileKey);
    if (key == "full") return {RenderProfile::full, false};
    if (key == "medium") return {RenderProfile::medium, false};
    if (key == "low") return {RenderProfile::low, false};
    if (!key.empty() && key != "auto")
        messages << "Render quality: profile = " << profileKey
                 << " is not full, medium, low or auto; using auto" << std::endl;
    if (isSoftwareRenderer(renderer)) return {RenderProfile::low, true};
    return {RenderProfile::full, false};
}

std::string lowProfileNotice(const std::string& renderer, const std::string& settingsPath) {
    return "Render profile: low, since " + renderer +
           " is a software rasteriser; for the full profile set profile = full in the [quality] "
           "section of " +
           settingsPath;
}

int readSamples(const SettingsFile& settings, int base, std::ostream& messages) {
    int samples = base;
    CheckedSettings(settings, qualitySection, "Render quality", messages)
        .readInteger("samples", samples, "a sample count from 0 to 16",
                     [](long long v) { return v >= 0 && v <= 16; });
    return samples;
}

RenderQuality readRenderQuality(const SettingsFile& settings, int maxTextureSize,
                                std::ostream& messages, const RenderQuality& base) {
    RenderQuality quality = base;
    CheckedSettings reader(settings, qualitySection, "Render quality", messages);
    const std::string sizeRule = "a size from 1 to " + std::to_string(maxTextureSize);
    // The check runs on the long long, before the value is narrowed to the int field.
    const auto fitsTexture = [maxTextureSize](long long v) {
        return v >= 1 && v <= maxTextureSize;
    };
    reader.readInteger("shadow_map_width", quality.shadowMapWidth, sizeRule, fitsTexture);
    reader.readInteger("shadow_map_height", quality.shadowMapHeight, sizeRule, fitsTexture);
    // A count of passes has no texture limit, so int's own maximum bounds it. 19 passes the test,
    // 18 does not.
    reader.readInteger(
        "bloom_passes", quality.bloomPasses, "an odd count of at least 1",
        [](long long v) { return v >= 1 && v % 2 == 1 && v <= std::numeric_limits<int>::max(); });
    // The lower bound matters most: targetSizes divides by this value, so it must not be 0.
    reader.readInteger("bloom_downscale", quality.bloomDownscale, "a divisor of at least 1",
                       fitsTexture);
    // A scale set in the file is the scale: it does not move.
    const auto isScale = [](float v) { return v > 0.0f && v <= 1.0f; };
    const bool fixedScale = reader.readReal("render_scale", quality.renderScale,
                                            "a number above 0 and at most 1", isScale);
    reader.readBoolean("dynamic_render_scale", quality.dynamicScale,
                       quality.dynamicScale ? "true" : "false");
    // Has to follow the read of dynamic_render_scale: render_scale wins even when the file also
    // asks for a dynamic scale.
    if (fixedScale) quality.dynamicScale = false;
    reader.readReal("min_render_scale", quality.minRenderScale, "a number above 0 and at most 1",
                    isScale);
    reader.readInteger("target_fps", quality.targetFps, "a frame rate from 0 (automatic) to 1000",
                       [](long long v) { return v >= 0 && v <= 1000; });
    return quality;
}

TargetSizes targetSizes(const RenderQuality& quality, int windowWidth, int windowHeight) {
    // Rounds to the nearest pixel: 1366 at 0.4 is 546.4, so 546. A tiny window still gets one
    // pixel.
    const auto scaled = [](int size, float scale) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * scale)));
    };
    TargetSizes sizes;
    sizes.shadowWidth = quality.shadowMapWidth;
    sizes.shadowHeight = quality.shadowMapHeight;
    // A moving scale may rise to 1, so the targets are allocated for that at once and later
    // changes need no new textures.
    const float largest = quality.dynamicScale ? 1.0f : quality.renderScale;
    sizes.sceneWidth = scaled(windowWidth, largest);
    sizes.sceneHeight = scaled(windowHeight, largest);
    // Integer division drops the remainder: 1366 / 8 is 170. Bloom follows the window, not the
    // scene's scale.
    sizes.bloomWidth = std::max(1, windowWidth / quality.bloomDownscale);
    sizes.bloomHeight = std::max(1, windowHeight / quality.bloomDownscale);
    sizes.windowWidth = windowWidth;
    sizes.windowHeight = windowHeight;
    sizes.scaleMoves = quality.dynamicScale;
    // Comes last because it reads the window, scene and bloom sizes filled in above.
    setSceneScale(sizes, quality.renderScale);
    return sizes;
}

// Expects sizes that targetSizes has filled in: the scene's width and height are divisors below,
// and they are 0 in a default TargetSizes.
void setSceneScale(TargetSizes& sizes, float scale) {
    const auto part = [](int whole, double fraction, int limit) {
        // The upper limit keeps a view inside its texture. std::clamp needs its low bound not
        // above its high one, hence the inner max for a limit below 1.
        return std::clamp(static_cast<int>(std::lround(whole * fraction)), 1, std::max(1, limit));
    };
    sizes.sceneViewWidth = part(sizes.windowWidth, scale, sizes.sceneWidth);
    sizes.sceneViewHeight = part(sizes.windowHeight, scale, sizes.sceneHeight);
    // Uses the rounded scene view rather than the scale, so both views cover the same fraction.
    // With a view of 512 in a scene of 1280 the fraction is 0.4, and a bloom width of 160 gives
    // 64. At a fixed scale the fraction is 1 and the whole target is used.
    sizes.bloomViewWidth =
        part(sizes.bloomWidth, static_cast<double>(sizes.sceneViewWidth) / sizes.sceneWidth,
             sizes.bloomWidth);
    sizes.bloomViewHeight =
        part(sizes.bloomHeight, static_cast<double>(sizes.sceneViewHeight) / sizes.sceneHeight,
             sizes.bloomHeight);
}

} // namespace vantreval
