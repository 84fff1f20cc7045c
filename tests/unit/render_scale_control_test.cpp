// The render-scale controller against frame-time series and a simple model
// of how a frame's time follows the scale.
#include "render/render_scale_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vantreval::RenderScaleControl;
using vantreval::ScaleControlSettings;

constexpr float targetMilliseconds = 1000.0f / 30.0f;

struct ScaleRun {
    std::vector<float> scales; // after each update
    int changes = 0;
};

// `frameMs(scale)` gives each frame's time at the scale it was drawn at.
ScaleRun run(RenderScaleControl& control, int frames, const std::function<float(float)>& frameMs) {
    ScaleRun r;
    float scale = control.scale();
    for (int i = 0; i < frames; ++i) {
        const float next = control.update(frameMs(scale));
        r.changes += next != scale;
        scale = next;
        r.scales.push_back(scale);
    }
    return r;
}

TEST(RenderScaleControl, FrameTimeSeries) {
    struct Case {
        std::string name;
        float start;
        std::function<float(float)> frameMs;
        float lowest, highest; // every scale stays within these
        float final;
    };
    const ScaleControlSettings settings{0.25f, 1.0f, targetMilliseconds};
    const std::vector<Case> cases = {
        {"on target: stays", 0.5f, [](float) { return targetMilliseconds; }, 0.5f, 0.5f, 0.5f},
        {"just inside the band, slow side", 0.5f, [](float) { return targetMilliseconds * 1.08f; },
         0.5f, 0.5f, 0.5f},
        {"just inside the band, fast side", 0.5f, [](float) { return targetMilliseconds * 0.92f; },
         0.5f, 0.5f, 0.5f},
        {"far too slow: down to the floor, not below", 0.6f, [](float) { return 200.0f; }, 0.25f,
         0.6f, 0.25f},
        {"very fast: up to 1, not above", 0.4f, [](float) { return 5.0f; }, 0.4f, 1.0f, 1.0f},
        {"out-of-range start is clamped", 3.0f, [](float) { return targetMilliseconds; }, 1.0f,
         1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        RenderScaleControl control(settings, c.start);
        const ScaleRun r = run(control, 2000, c.frameMs);
        float lowest = 2.0f, highest = 0.0f;
        for (float s : r.scales) {
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
        }
        EXPECT_FLOAT_EQ(lowest, c.lowest) << c.name;
        EXPECT_FLOAT_EQ(highest, c.highest) << c.name;
        EXPECT_FLOAT_EQ(control.scale(), c.final) << c.name;
    }
}

TEST(RenderScaleControl, StepsOnlyAfterEnoughFramesAtTheNewScale) {
    RenderScaleControl control({0.25f, 1.0f, targetMilliseconds}, 0.5f);
    std::vector<int> stepFrames;
    float scale = control.scale();
    for (int i = 0; i < 40; ++i) {
        const float next = control.update(targetMilliseconds * 1.3f);
        if (next != scale) {
            stepFrames.push_back(i);
            EXPECT_NEAR(scale - next, RenderScaleControl::scaleStep, 1e-5f) << "one step at a time";
        }
        scale = next;
    }
    ASSERT_GE(stepFrames.size(), 2u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
        EXPECT_GT(stepFrames[i] - stepFrames[i - 1], RenderScaleControl::judgedFrames);
    // Twice the target: two steps at once.
    RenderScaleControl hurried({0.25f, 1.0f, targetMilliseconds}, 0.5f);
    EXPECT_FLOAT_EQ(run(hurried, RenderScaleControl::judgedFrames + 1,
                        [](float) { return targetMilliseconds * 2.0f; })
                        .scales.back(),
                    0.4f);
}

TEST(RenderScaleControl, SettlesWhereOneStepCrossesTheWholeBand) {
    // A frame of fixed cost plus scene work growing with the scene's area:
    // 0.60 is too slow (39 ms), 0.55 fast enough to step up (26 ms). Without
    // memory this would flip between the two every few frames.
    const auto frameMs = [](float s) { return s >= 0.595f ? 39.0f : 26.0f; };
    RenderScaleControl control({0.25f, 1.0f, targetMilliseconds}, 0.4f);
    const ScaleRun r = run(control, 3000, frameMs);
    // Up from 0.4 to 0.6 and down once; then a retry each time the memory
    // of the slow scale runs out, at growing intervals: a handful of
    // changes, never a flicker.
    EXPECT_LE(r.changes, 12);
    int atSlowScale = 0;
    for (float s : r.scales)
        atSlowScale += s >= 0.595f;
    EXPECT_LT(atSlowScale, 3000 / 20) << "too long at the scale that misses the target";
    EXPECT_FLOAT_EQ(control.scale(), 0.55f);
}

TEST(RenderScaleControl, AverageScaleAndTargets) {
    RenderScaleControl control({0.25f, 1.0f, targetMilliseconds}, 0.5f);
    EXPECT_FLOAT_EQ(control.averageScale(), 0.5f);
    run(control, 10, [](float) { return targetMilliseconds; });
    EXPECT_FLOAT_EQ(control.averageScale(), 0.5f);

    EXPECT_FLOAT_EQ(vantreval::targetFrameMs(0, true, 144), 1000.0f / 45.0f);
    EXPECT_FLOAT_EQ(vantreval::targetFrameMs(0, false, 144), 1000.0f / 144.0f);
    EXPECT_FLOAT_EQ(vantreval::targetFrameMs(0, false, 0), 1000.0f / 60.0f);
    EXPECT_FLOAT_EQ(vantreval::targetFrameMs(45, true, 60), 1000.0f / 45.0f);
}

} // namespace
