#pragma once
// Moves the scene's render scale between a floor and a ceiling so that frames
// take about the target time: down a step when recent frames are clearly too
// slow, up a step when they are clearly fast enough. Between the two
// thresholds it stays put, it waits for frames at a new scale before judging
// again, and after stepping down it does not climb back to the scale that was
// too slow for a while (longer each time it fails again), so it settles
// instead of flickering. Pure logic.
#include <array>

namespace vantreval {

struct ScaleControlSettings {
    float floor = 0.25f;
    float ceiling = 1.0f;
    float targetFrameMs = 1000.0f / 30.0f;
};

class RenderScaleControl {
public:
    static constexpr float scaleStep = 0.05f;
    static constexpr int judgedFrames = 8;      // frames averaged for a decision
    static constexpr float slowerThan = 1.1f;   // of the target: step down
    static constexpr float fasterThan = 0.9f;   // of the target: step up
    static constexpr int rememberSlowFor = 300; // frames a too-slow scale stays barred,
                                                // doubled each time the same scale fails again

    // Starts at `start`, kept between floor and ceiling.
    RenderScaleControl(const ScaleControlSettings& settings, float start);

    // One frame's duration in milliseconds; returns the scale for the next frame.
    float update(float frameMs);

    float scale() const { return scale_; }
    // Mean scale over every update so far (the start scale before any).
    float averageScale() const;

private:
    void change(float to);

    ScaleControlSettings settings_;
    float scale_;
    std::array<float, judgedFrames> recent_{};
    int recentCount_ = 0;     // frames at the current scale, up to judgedFrames counted
    float barredFrom_ = 2.0f; // scales at or above this are refused while barredFor_ > 0
    int barredFor_ = 0;
    int barLength_ = rememberSlowFor;
    double scaleSum_ = 0.0;
    long long updates_ = 0;
};

// What a moving scale holds on a software rasteriser unless told otherwise:
// the scene's scale is cheap to lower, and at 45 the low picture still sits
// at about a third of a 720p window on a two-core machine.
inline constexpr int softwareTargetFps = 45;

// The frame time to hold: 1000 / targetFps when that is set (above 0);
// otherwise softwareTargetFps on a software rasteriser and the display's
// refresh rate (60 when unknown) on a GPU.
float targetFrameMs(int targetFps, bool softwareRenderer, int refreshRate);

} // namespace vantreval
