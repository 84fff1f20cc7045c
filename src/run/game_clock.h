#pragma once
// The game's one clock, sampled once a frame when the input record is taken.
// Real seconds always run; game seconds stop while paused and while the
// window is minimised. Every timer of the game reads one of the two.
namespace vantreval {

// The readings and the sums are doubles: a float a few hours into a session
// has only milliseconds left to tell one frame from the next. The steps are
// floats as handed out; game seconds add up the steps handed out, so a
// replayed run, which brings its steps, sums to the same seconds.
struct GameClock {
    double realSeconds = 0.0; // since the first sample
    double gameSeconds = 0.0; // since the first sample, without pauses
    float realDelta = 0.0f;   // real time since the previous sample: the last frame's duration
    float gameDelta = 0.0f;   // the part of it that was played (0 while paused); the frame's step

    // The frame source's reading `now`: the real part of a new frame. The
    // first sample starts the clock with a step of 0.
    void sample(double now);
    // Whether the frame just sampled counts as played time: sets the game step.
    void settle(bool played);
    // A replayed frame brings its own step: game time runs by exactly what
    // the recorded run's did, whatever the real clock says.
    void settleRecorded(float step);
    // Time away (a minimised window) is no frame's duration: the next sample
    // measures from `now`, and only real seconds count it.
    void skipTo(double now);

private:
    bool started_ = false;
    double lastSample_ = 0.0;
};

} // namespace vantreval
