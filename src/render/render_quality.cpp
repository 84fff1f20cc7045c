#include "render/render_quality.h"

#include "framework/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace vantreval {
namespace {

// The whole value must be a number; trailing text is a typo, not a value.
std::optional<long long> parseInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 0);
    if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<float> parseReal(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

class QualityReader {
public:
    QualityReader(const SettingsFile& settings, std::ostream& messages)
        : settings_(settings), messages_(messages) {}

    // `valid` says whether a parsed value may replace the default.
    template <typename Valid>
    void readInteger(const char* key, int& target, const char* rule, Valid valid) {
        const std::string text = settings_.getString(kQualitySection, key, "");
        if (text.empty()) return;
        const std::optional<long long> value = parseInteger(text);
        if (value && valid(*value)) {
            target = static_cast<int>(*value);
            return;
        }
        reject(key, text, rule, std::to_string(target));
    }

    void readScale(const char* key, float& target) {
        const std::string text = settings_.getString(kQualitySection, key, "");
        if (text.empty()) return;
        const std::optional<float> value = parseReal(text);
        if (value && *value > 0.0f && *value <= 1.0f) {
            target = *value;
            return;
        }
        reject(key, text, "a number above 0 and at most 1", "1");
    }

private:
    void reject(const char* key, const std::string& text, const char* rule,
                const std::string& fallback) {
        messages_ << "Render quality: " << key << " = " << text << " is not " << rule << "; using "
                  << fallback << std::endl;
    }

    const SettingsFile& settings_;
    std::ostream& messages_;
};

} // namespace

RenderQuality readRenderQuality(const SettingsFile& settings, int maxTextureSize,
                                std::ostream& messages) {
    RenderQuality quality;
    QualityReader reader(settings, messages);
    const std::string sizeRule = "a size from 1 to " + std::to_string(maxTextureSize);
    const auto fitsTexture = [maxTextureSize](long long v) {
        return v >= 1 && v <= maxTextureSize;
    };
    reader.readInteger("shadow_map_width", quality.shadowMapWidth, sizeRule.c_str(), fitsTexture);
    reader.readInteger("shadow_map_height", quality.shadowMapHeight, sizeRule.c_str(), fitsTexture);
    reader.readInteger(
        "bloom_passes", quality.bloomPasses, "an odd count of at least 1",
        [](long long v) { return v >= 1 && v % 2 == 1 && v <= std::numeric_limits<int>::max(); });
    reader.readInteger("bloom_downscale", quality.bloomDownscale, "a divisor of at least 1",
                       fitsTexture);
    reader.readScale("render_scale", quality.renderScale);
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
