#pragma once
// The frame-rate cap of window.ini's max_fps: how long the main loop sleeps
// after a frame so that frames begin no more often than the cap allows.
namespace vantreval {

class FrameCap {
public:
    explicit FrameCap(int maxFps) : period_(maxFps > 0 ? 1.0 / maxFps : 0.0) {}

    // Given the clock (seconds) when a frame has ended, the seconds to sleep
    // before the next one begins. Frames are paced on a fixed beat, so a short
    // sleep's overshoot is not added up; a frame that ran late starts a new beat.
    double waitAfterFrame(double now);
    // A new cap from the next frame on.
    void setMaxFps(int maxFps) {
        period_ = maxFps > 0 ? 1.0 / maxFps : 0.0;
        nextStart_ = -1.0;
    }

private:
    double period_;
    double nextStart_ = -1.0; // none yet
};

} // namespace vantreval
