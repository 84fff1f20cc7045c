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
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

RenderQuality profileQuality(RenderProfile profile) {
    RenderQuality quality;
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
    }
    return quality;
}

bool isSoftwareRenderer(const std::string& renderer) {
    static constexpr std::array<const char*, 6> kSoftware = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render"};
    const std::string lower = lowerCase(renderer);
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&lower](const char* name) {
        return lower.find(name) != std::string::npos;
    });
}

bool profileNeedsRenderer(const std::string& profileKey) {
    const std::string key = lowerCase(profileKey);
    return key != "full" && key != "low";
}

ProfileChoice chooseRenderProfile(const std::string& profileKey, const std::string& renderer,
                                  std::ostream& messages) {
    const std::string key = lowerCase(profileKey);
    if (key == "full") return {RenderProfile::full, false};
    if (key == "low") return {RenderProfile::low, false};
    if (!key.empty() && key != "auto")
        messages << "Render quality: profile = " << profileKey
                 << " is not full, low or auto; using auto" << std::endl;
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
    const auto fitsTexture = [maxTextureSize](long long v) {
        return v >= 1 && v <= maxTextureSize;
    };
    reader.readInteger("shadow_map_width", quality.shadowMapWidth, sizeRule, fitsTexture);
    reader.readInteger("shadow_map_height", quality.shadowMapHeight, sizeRule, fitsTexture);
    reader.readInteger(
        "bloom_passes", quality.bloomPasses, "an odd count of at least 1",
        [](long long v) { return v >= 1 && v % 2 == 1 && v <= std::numeric_limits<int>::max(); });
    reader.readInteger("bloom_downscale", quality.bloomDownscale, "a divisor of at least 1",
                       fitsTexture);
    reader.readReal("render_scale", quality.renderScale, "a number above 0 and at most 1",
                    [](float v) { return v > 0.0f && v <= 1.0f; });
    return quality;
}

TargetSizes targetSizes(const RenderQuality& quality, int windowWidth, int windowHeight) {
    const auto scaled = [](int size, float scale) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * scale)));
    };
    TargetSizes sizes;
    sizes.shadowWidth = quality.shadowMapWidth;
    sizes.shadowHeight = quality.shadowMapHeight;
    sizes.sceneWidth = scaled(windowWidth, quality.renderScale);
    sizes.sceneHeight = scaled(windowHeight, quality.renderScale);
    sizes.bloomWidth = std::max(1, windowWidth / quality.bloomDownscale);
    sizes.bloomHeight = std::max(1, windowHeight / quality.bloomDownscale);
    sizes.windowWidth = windowWidth;
    sizes.windowHeight = windowHeight;
    return sizes;
}

} // namespace vantreval
