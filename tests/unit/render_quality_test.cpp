/*
 * Checks how the [quality] section and the renderer's name become the sizes, pass counts and
 * scales that drawing uses. SettingsFile parses the text, chooseRenderProfile picks a profile,
 * profileQuality gives its values, and the readers lay the keys that are present over them,
 * reporting refused values to a stream. In the profile tests the order counts: readSamples fills
 * in q first, then q goes to readRenderQuality as the base the keys override. targetSizes and
 * setSceneScale are tested apart from that, on a RenderQuality set by hand and a window size.
 */
#include "framework/settings_file.h"
#include "render/render_quality.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

namespace {

using vantreval::chooseRenderProfile;
using vantreval::lowProfileNotice;
using vantreval::ProfileChoice;
using vantreval::profileNeedsRenderer;
using vantreval::profileQuality;
using vantreval::readRenderQuality;
using vantreval::readSamples;
using vantreval::RenderProfile;
using vantreval::RenderQuality;
using vantreval::SettingsFile;
using vantreval::targetSizes;
using vantreval::TargetSizes;

// Equals the default shadow map width, so 16385 among the bad values is one past the limit.
constexpr int maxTexture = 16384;

// Passes no base quality, so a missing or refused key falls back to the full-quality defaults and
// not to a profile's. The messages are assigned, not appended: after two calls with the same
// string only the second call's text is left.
RenderQuality read(const std::string& text, std::string* messages = nullptr) {
    std::ostringstream out;
    const RenderQuality quality = readRenderQuality(SettingsFile::fromText(text), maxTexture, out);
    if (messages) *messages = out.str();
    return quality;
}

// Leaves samples and the moving-scale fields out; tests that care about those check them
// separately.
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
    // bloom_passes is spelt like a quality key but stands under [renderer], so its 3 must not
    // reach bloomPasses, which stays 19.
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

    // No render_scale here: a valid one fixes the scale and would turn dynamicScale off again, as
    // the low_fixed_scale_wins case shows.
    const RenderQuality moving =
        read("[quality]\ndynamic_render_scale = yes\nmin_render_scale = 0.3\ntarget_fps = 45\n",
             &messages);
    EXPECT_TRUE(moving.dynamicScale);
    // Exact comparison works because the parsed text must round to the same float as the literal
    // 0.3f.
    EXPECT_EQ(moving.minRenderScale, 0.3f);
    EXPECT_EQ(moving.targetFps, 45);
    EXPECT_EQ(messages, "");

    const RenderQuality partial = read("[quality]\nbloom_passes = 1\n");
    EXPECT_EQ(partial.bloomPasses, 1);
    EXPECT_EQ(partial.shadowMapWidth, 16384);
    EXPECT_EQ(partial.renderScale, 1.0f);
}

// Both strings are also searched for in the message, so the value has to be reported as it was
// written.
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
    // The good key is chosen to differ from the bad one; otherwise a bad bloom_downscale would
    // share the section with a second bloom_downscale line.
    const RenderQuality q =
        read("[quality]\n" + good + "\n" + bad.key + " = " + bad.value + "\n", &messages);
    // A default-constructed RenderQuality is the expected fallback, with just the good key's value
    // changed. Comparing each field shows that one refused value does not disturb the others.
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
    EXPECT_EQ(q.dynamicScale, expected.dynamicScale);
    EXPECT_EQ(q.minRenderScale, expected.minRenderScale);
    EXPECT_EQ(q.targetFps, expected.targetFps);
    // Needed before the newline check: on an empty string find gives npos and size() - 1 wraps
    // round to the same number, so silence would pass as one line.
    ASSERT_FALSE(messages.empty());
    // The first newline is also the last character, which holds for exactly one line that is ended
    // properly.
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << messages;
    EXPECT_NE(messages.find(bad.key), std::string::npos) << messages;
    EXPECT_NE(messages.find(bad.value), std::string::npos) << messages;
}

// The values probe the edges of each range and the parsing. 2048px must be refused whole, not read
// as 2048. 18 bloom passes is below the default 19 and still refused, because the count has to be
// odd. A render scale must lie above 0 and not exceed 1.
INSTANTIATE_TEST_SUITE_P(
    Values, RenderQualityBadValue,
    ::testing::Values(BadValue{"shadow_map_width", "0"}, BadValue{"shadow_map_width", "-2048"},
                      BadValue{"shadow_map_width", "16385"}, BadValue{"shadow_map_height", "huge"},
                      BadValue{"shadow_map_height", "2048px"}, BadValue{"bloom_passes", "0"},
                      BadValue{"bloom_passes", "18"}, BadValue{"bloom_passes", "-3"},
                      BadValue{"bloom_downscale", "0"}, BadValue{"bloom_downscale", "-4"},
                      BadValue{"render_scale", "0"}, BadValue{"render_scale", "1.5"},
                      BadValue{"render_scale", "-0.5"}, BadValue{"render_scale", "half"},
                      BadValue{"min_render_scale", "0"}, BadValue{"target_fps", "-30"},
                      BadValue{"target_fps", "5000"}, BadValue{"dynamic_render_scale", "maybe"}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        // The index keeps names unique where a key occurs several times, as in shadow_map_width_0
        // and shadow_map_width_1. The value stays out of the name, since GoogleTest allows only
        // letters, digits and underscores there and values such as -0.5 have others.
        std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
        return name;
    });

TEST(RenderQuality, TheDriversLimitBoundsTheShadowMap) {
    std::ostringstream out;
    // The limit is 4096. A width of 8192 exceeds it and is dropped for the default, not clamped to
    // 4096; a height of 4096 equals it and is accepted, so the limit is inclusive.
    const RenderQuality q = readRenderQuality(
        SettingsFile::fromText("[quality]\nshadow_map_width = 8192\nshadow_map_height = 4096\n"),
        4096, out);
    EXPECT_EQ(q.shadowMapWidth, 16384); // the default; this driver cannot do it either
    EXPECT_EQ(q.shadowMapHeight, 4096);
    EXPECT_NE(out.str().find("shadow_map_width"), std::string::npos);
}

TEST(TargetSizes, SceneScalesAndBloomDividesTheWindow) {
    // Puts the eight sizes into one tuple so a single comparison covers them. The braces in the
    // cases fill TargetSizes in declaration order, so reordering its members would change what the
    // numbers mean.
    const auto fields = [](const TargetSizes& s) {
        return std::tuple(s.shadowWidth, s.shadowHeight, s.sceneWidth, s.sceneHeight, s.bloomWidth,
                          s.bloomHeight, s.windowWidth, s.windowHeight);
    };
    struct Case {
        const char* name;
        float renderScale;
        int bloomDownscale;
        int windowWidth;
        int windowHeight;
        TargetSizes expected;
    };
    // Bloom divides the window, not the scaled scene: at half scale the scene is 1920 * 0.5 = 960
    // wide, while bloom is 1920 / 4 = 480. In the tiny window 32 * 0.01 = 0.32 and 32 / 64 = 0.5
    // would both come to nothing, so each side is raised to 1.
    const Case cases[] = {
        {"full size", 1.0f, 1, 1920, 1080, {16384, 8192, 1920, 1080, 1920, 1080, 1920, 1080}},
        {"half scale", 0.5f, 4, 1920, 1080, {16384, 8192, 960, 540, 480, 270, 1920, 1080}},
        // A tiny window never yields an empty target.
        {"tiny window", 0.01f, 64, 32, 18, {16384, 8192, 1, 1, 1, 1, 32, 18}},
    };
    for (const Case& c : cases) {
        RenderQuality q;
        q.renderScale = c.renderScale;
        q.bloomDownscale = c.bloomDownscale;
        EXPECT_EQ(fields(targetSizes(q, c.windowWidth, c.windowHeight)), fields(c.expected))
            << c.name;
    }
}

TEST(TargetSizes, AMovingScaleDrawsIntoPartOfWindowSizedTargets) {
    RenderQuality q;
    q.renderScale = 0.4f;
    q.bloomDownscale = 8;
    q.dynamicScale = true;
    TargetSizes s = targetSizes(q, 1280, 720);
    // Captures s by reference, so each call sees the sizes as the latest setSceneScale or
    // targetSizes left them.
    const auto views = [&s] {
        return std::tuple(s.sceneWidth, s.sceneHeight, s.sceneViewWidth, s.sceneViewHeight,
                          s.bloomWidth, s.bloomHeight, s.bloomViewWidth, s.bloomViewHeight);
    };
    EXPECT_TRUE(s.scaleMoves);
    // The scene target takes the window's 1280x720 and bloom 1280 / 8 = 160 by 720 / 8 = 90. The
    // scale of 0.4 affects just the views: 512x288 of the scene and 64x36 of the bloom.
    EXPECT_EQ(views(), std::tuple(1280, 720, 512, 288, 160, 90, 64, 36));
    vantreval::setSceneScale(s, 1.0f);
    EXPECT_EQ(views(), std::tuple(1280, 720, 1280, 720, 160, 90, 160, 90));
    vantreval::setSceneScale(s, 0.25f);
    // The bloom view's height is 90 * 0.25 = 22.5 and comes out as 23, so the size is not simply
    // cut to a whole number.
    EXPECT_EQ(views(), std::tuple(1280, 720, 320, 180, 160, 90, 40, 23));
    vantreval::setSceneScale(s, 0.0001f); // never an empty view
    EXPECT_EQ(views(), std::tuple(1280, 720, 1, 1, 160, 90, 1, 1));

    // A fixed scale: the targets are the scene's size and all of them is used.
    q.dynamicScale = false;
    s = targetSizes(q, 1280, 720);
    EXPECT_FALSE(s.scaleMoves);
    // With the scale fixed at 0.4 the scene target itself shrinks to 512x288. Bloom keeps its
    // 160x90 from the window, and its view covers all of it.
    EXPECT_EQ(views(), std::tuple(512, 288, 512, 288, 160, 90, 160, 90));
}

// The shipped file leaves the choice to the profile: auto, and no key that
// would override a GPU's full sizes.
TEST(RenderQuality, GeneratedSettingsFileLeavesItToTheProfile) {
    const SettingsFile file("assets/settings/renderer_standard.ini");
    ASSERT_EQ(file.parseError(), 0);
    EXPECT_EQ(file.getString("quality", "profile", ""), "auto");
    std::ostringstream messages;
    // One stream collects the messages of all three steps, so the single check for empty text
    // covers the choice, the samples and the keys.
    const ProfileChoice gpu = chooseRenderProfile("auto", "AMD Radeon RX 6600", messages);
    RenderQuality q = profileQuality(gpu.profile);
    q.samples = readSamples(file, q.samples, messages);
    q = readRenderQuality(file, maxTexture, messages, q);
    EXPECT_EQ(messages.str(), "");
    expectFullQuality(q);
    EXPECT_EQ(q.samples, 4);
}

// What a run ends up with: the profile chosen from the key and the renderer,
// then each key present overriding the profile's value.
struct ProfileCase {
    const char* name;
    const char* profileKey;
    const char* renderer;
    // Each line ends with a newline and is appended after the profile line, which keeps it inside
    // the [quality] section.
    const char* keys; // the [quality] keys besides the profile
    RenderProfile profile;
    bool notice;       // auto chose low for a software rasteriser
    const char* error; // part of the one message line, or "" for none
    int shadowWidth, bloomPasses, samples;
    float renderScale;
    bool dynamicScale;
};

// Without overrides, low means 1024, 3 passes, no samples and a moving 0.4; medium 4096, 5, 0 and
// a fixed 0.75; full 16384, 19, 4 and a fixed 1.0. Software renderers are recognised in any letter
// case and inside longer names, and an empty renderer name counts as a GPU. A valid render_scale
// stops low's moving scale even beside dynamic_render_scale = true, whereas the refused value 2
// leaves it moving.
const ProfileCase profileCases[] = {
    {"auto_llvmpipe", "auto", "llvmpipe (LLVM 15.0.6, 256 bits)", "", RenderProfile::low, true, "",
     1024, 3, 0, 0.4f, true},
    {"missing_key_softpipe", "", "softpipe", "", RenderProfile::low, true, "", 1024, 3, 0, 0.4f,
     true},
    {"auto_swrast_upper", "AUTO", "Mesa SWRAST", "", RenderProfile::low, true, "", 1024, 3, 0, 0.4f,
     true},
    {"auto_gpu", "auto", "NVIDIA GeForce RTX 3060/PCIe/SSE2", "", RenderProfile::full, false, "",
     16384, 19, 4, 1.0f, false},
    {"auto_unknown_renderer", "auto", "", "", RenderProfile::full, false, "", 16384, 19, 4, 1.0f,
     false},
    {"full_on_llvmpipe", "full", "llvmpipe", "", RenderProfile::full, false, "", 16384, 19, 4, 1.0f,
     false},
    {"low_on_gpu", "low", "AMD Radeon RX 6600", "", RenderProfile::low, false, "", 1024, 3, 0, 0.4f,
     true},
    {"low_with_overrides", "low", "", "shadow_map_width = 512\nsamples = 2\n", RenderProfile::low,
     false, "", 512, 3, 2, 0.4f, true},
    {"full_with_overrides", "full", "", "bloom_passes = 3\nrender_scale = 0.25\nsamples = 0\n",
     RenderProfile::full, false, "", 16384, 3, 0, 0.25f, false},
    {"bad_profile_is_auto", "ultra", "llvmpipe", "", RenderProfile::low, true, "profile = ultra",
     1024, 3, 0, 0.4f, true},
    {"medium_on_llvmpipe", "Medium", "llvmpipe", "", RenderProfile::medium, false, "", 4096, 5, 0,
     0.75f, false},
    {"medium_with_overrides", "medium", "", "samples = 2\nbloom_passes = 7\n",
     RenderProfile::medium, false, "", 4096, 7, 2, 0.75f, false},
    {"bad_samples_keep_low", "low", "", "samples = 64\n", RenderProfile::low, false, "samples = 64",
     1024, 3, 0, 0.4f, true},
    {"bad_samples_keep_full", "full", "", "samples = four\n", RenderProfile::full, false,
     "samples = four", 16384, 19, 4, 1.0f, false},
    {"bad_scale_keeps_low", "low", "", "render_scale = 2\n", RenderProfile::low, false, "using 0.4",
     1024, 3, 0, 0.4f, true},
    {"low_fixed_scale", "low", "", "render_scale = 0.5\n", RenderProfile::low, false, "", 1024, 3,
     0, 0.5f, false},
    {"low_fixed_scale_wins", "low", "", "render_scale = 0.5\ndynamic_render_scale = true\n",
     RenderProfile::low, false, "", 1024, 3, 0, 0.5f, false},
    {"low_dynamic_off", "low", "", "dynamic_render_scale = off\n", RenderProfile::low, false, "",
     1024, 3, 0, 0.4f, false},
    {"full_dynamic_on", "full", "", "dynamic_render_scale = on\n", RenderProfile::full, false, "",
     16384, 19, 4, 1.0f, true},
};

class RenderProfileChoice : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(RenderProfileChoice, GivesTheProfilesValuesUnderTheKeys) {
    const ProfileCase& c = GetParam();
    const SettingsFile file =
        SettingsFile::fromText(std::string("[quality]\nprofile = ") + c.profileKey + "\n" + c.keys);
    std::ostringstream messages;
    const std::string key = file.getString("quality", "profile", "");
    // Only an explicit profile spares the probe before the window.
    const std::string explicitKey = c.profileKey;
    // The empty key, AUTO and the unknown ultra all need the renderer's name, because each of them
    // is treated as auto.
    EXPECT_EQ(profileNeedsRenderer(key), explicitKey != "full" && explicitKey != "Medium" &&
                                             explicitKey != "medium" && explicitKey != "low");
    const ProfileChoice choice = chooseRenderProfile(key, c.renderer, messages);
    EXPECT_EQ(choice.profile, c.profile);
    EXPECT_EQ(choice.lowForSoftware, c.notice);
    RenderQuality q = profileQuality(choice.profile);
    // The profile's samples are the fallback: samples = 64 leaves low at 0, and samples = four
    // leaves full at 4.
    q.samples = readSamples(file, q.samples, messages);
    q = readRenderQuality(file, maxTexture, messages, q);
    EXPECT_EQ(q.shadowMapWidth, c.shadowWidth);
    EXPECT_EQ(q.bloomPasses, c.bloomPasses);
    EXPECT_EQ(q.samples, c.samples);
    EXPECT_EQ(q.renderScale, c.renderScale);
    EXPECT_EQ(q.dynamicScale, c.dynamicScale);
    const std::string text = messages.str();
    if (std::string(c.error).empty()) {
        EXPECT_EQ(text, "");
    } else {
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderProfileChoice, ::testing::ValuesIn(profileCases),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RenderProfile, LowKeepsEveryPassAndTheNoticeSaysHowToGetFull) {
    const RenderQuality low = profileQuality(RenderProfile::low);
    EXPECT_GE(low.shadowMapWidth, 1024);
    EXPECT_GE(low.bloomPasses, 1);
    // The reader refuses an even count such as 18, so a profile's own count has to be odd as well.
    EXPECT_EQ(low.bloomPasses % 2, 1);
    EXPECT_GT(low.renderScale, 0.0f);
    const std::string notice = lowProfileNotice("llvmpipe (LLVM 15)", "assets/settings/x.ini");
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_NE(notice.find("llvmpipe (LLVM 15)"), std::string::npos);
    EXPECT_NE(notice.find("profile = full"), std::string::npos);
    EXPECT_NE(notice.find("assets/settings/x.ini"), std::string::npos);
}

} // namespace
