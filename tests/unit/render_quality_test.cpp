#include "framework/settings_file.h"
#include "render/render_quality.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using vantreval::readRenderQuality;
using vantreval::RenderQuality;
using vantreval::SettingsFile;
using vantreval::targetSizes;

constexpr int kMaxTexture = 16384;

RenderQuality read(const std::string& text, std::string* messages = nullptr) {
    std::ostringstream out;
    const RenderQuality quality = readRenderQuality(SettingsFile::fromText(text), kMaxTexture, out);
    if (messages) *messages = out.str();
    return quality;
}

void expectFullQuality(const RenderQuality& q) {
    EXPECT_EQ(q.shadowMapWidth, 16384);
    EXPECT_EQ(q.shadowMapHeight, 8192);
    EXPECT_EQ(q.bloomPasses, 19);
    EXPECT_EQ(q.bloomDownscale, 1);
    EXPECT_EQ(q.renderScale, 1.0f);
}

TEST(RenderQuality, WithoutTheSectionEverythingIsFullQuality) {
    std::string messages;
    expectFullQuality(read("", &messages));
    expectFullQuality(read("[renderer]\nwireframe = false\nbloom_passes = 3\n", &messages));
    EXPECT_EQ(messages, "");
}

TEST(RenderQuality, KeysOverrideOneByOne) {
    std::string messages;
    const RenderQuality q = read("[quality]\nshadow_map_width = 2048\nshadow_map_height = 1024\n"
                                 "bloom_passes = 5\nbloom_downscale = 4\nrender_scale = 0.5\n",
                                 &messages);
    EXPECT_EQ(q.shadowMapWidth, 2048);
    EXPECT_EQ(q.shadowMapHeight, 1024);
    EXPECT_EQ(q.bloomPasses, 5);
    EXPECT_EQ(q.bloomDownscale, 4);
    EXPECT_EQ(q.renderScale, 0.5f);
    EXPECT_EQ(messages, "");

    const RenderQuality partial = read("[quality]\nbloom_passes = 1\n");
    EXPECT_EQ(partial.bloomPasses, 1);
    EXPECT_EQ(partial.shadowMapWidth, 16384);
    EXPECT_EQ(partial.renderScale, 1.0f);
}

struct BadValue {
    const char* key;
    const char* value;
};

class RenderQualityBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(RenderQualityBadValue, IsReportedOnOneLineAndReplacedByTheDefault) {
    const BadValue bad = GetParam();
    std::string messages;
    // A good key beside the bad one still counts.
    const std::string good =
        std::string(bad.key) == "bloom_downscale" ? "bloom_passes = 3" : "bloom_downscale = 2";
    const RenderQuality q =
        read("[quality]\n" + good + "\n" + bad.key + " = " + bad.value + "\n", &messages);
    RenderQuality expected;
    if (good == "bloom_passes = 3")
        expected.bloomPasses = 3;
    else
        expected.bloomDownscale = 2;
    EXPECT_EQ(q.shadowMapWidth, expected.shadowMapWidth);
    EXPECT_EQ(q.shadowMapHeight, expected.shadowMapHeight);
    EXPECT_EQ(q.bloomPasses, expected.bloomPasses);
    EXPECT_EQ(q.bloomDownscale, expected.bloomDownscale);
    EXPECT_EQ(q.renderScale, expected.renderScale);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << messages;
    EXPECT_NE(messages.find(bad.key), std::string::npos) << messages;
    EXPECT_NE(messages.find(bad.value), std::string::npos) << messages;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RenderQualityBadValue,
    ::testing::Values(BadValue{"shadow_map_width", "0"}, BadValue{"shadow_map_width", "-2048"},
                      BadValue{"shadow_map_width", "16385"}, BadValue{"shadow_map_height", "huge"},
                      BadValue{"shadow_map_height", "2048px"}, BadValue{"bloom_passes", "0"},
                      BadValue{"bloom_passes", "18"}, BadValue{"bloom_passes", "-3"},
                      BadValue{"bloom_downscale", "0"}, BadValue{"bloom_downscale", "-4"},
                      BadValue{"render_scale", "0"}, BadValue{"render_scale", "1.5"},
                      BadValue{"render_scale", "-0.5"}, BadValue{"render_scale", "half"}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
        return name;
    });

TEST(RenderQuality, TheDriversLimitBoundsTheShadowMap) {
    std::ostringstream out;
    const RenderQuality q = readRenderQuality(
        SettingsFile::fromText("[quality]\nshadow_map_width = 8192\nshadow_map_height = 4096\n"),
        4096, out);
    EXPECT_EQ(q.shadowMapWidth, 16384); // the default; this driver cannot do it either
    EXPECT_EQ(q.shadowMapHeight, 4096);
    EXPECT_NE(out.str().find("shadow_map_width"), std::string::npos);
}

TEST(TargetSizes, SceneScalesAndBloomDividesTheWindow) {
    RenderQuality q;
    auto sizes = targetSizes(q, 1920, 1080);
    EXPECT_EQ(sizes.shadowWidth, 16384);
    EXPECT_EQ(sizes.shadowHeight, 8192);
    EXPECT_EQ(sizes.sceneWidth, 1920);
    EXPECT_EQ(sizes.sceneHeight, 1080);
    EXPECT_EQ(sizes.bloomWidth, 1920);
    EXPECT_EQ(sizes.bloomHeight, 1080);
    EXPECT_EQ(sizes.windowWidth, 1920);
    EXPECT_EQ(sizes.windowHeight, 1080);

    q.renderScale = 0.5f;
    q.bloomDownscale = 4;
    sizes = targetSizes(q, 1920, 1080);
    EXPECT_EQ(sizes.sceneWidth, 960);
    EXPECT_EQ(sizes.sceneHeight, 540);
    EXPECT_EQ(sizes.bloomWidth, 480);
    EXPECT_EQ(sizes.bloomHeight, 270);
    EXPECT_EQ(sizes.windowWidth, 1920);

    // A tiny window never yields an empty target.
    q.renderScale = 0.01f;
    q.bloomDownscale = 64;
    sizes = targetSizes(q, 32, 18);
    EXPECT_EQ(sizes.sceneWidth, 1);
    EXPECT_EQ(sizes.sceneHeight, 1);
    EXPECT_EQ(sizes.bloomWidth, 1);
    EXPECT_EQ(sizes.bloomHeight, 1);
}

// The shipped file carries small values so the game stays playable on a CPU
// driver; they must all be accepted.
TEST(RenderQuality, GeneratedSettingsFileHoldsSmallValidValues) {
    const SettingsFile file("assets/settings/renderer_standard.ini");
    ASSERT_EQ(file.parseError(), 0);
    std::ostringstream messages;
    const RenderQuality q = readRenderQuality(file, kMaxTexture, messages);
    EXPECT_EQ(messages.str(), "");
    EXPECT_LE(q.shadowMapWidth * q.shadowMapHeight, 4096 * 4096);
    EXPECT_LT(q.bloomPasses, 19);
    EXPECT_GT(q.bloomDownscale, 1);
}

} // namespace
