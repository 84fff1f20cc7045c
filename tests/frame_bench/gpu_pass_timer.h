#pragma once
// Times the frame's passes with GL_TIME_ELAPSED queries and its CPU steps with
// the steady clock; the benchmark reads both after each frame.
#include "app/game/frame_profiler.h"

#include <GL/glew.h>

#include <array>
#include <chrono>
#include <vector>

namespace vantreval::bench {

class GpuPassTimer : public FrameProfiler {
public:
    ~GpuPassTimer() override;
    void beginPass(GpuPass pass) override;
    void endPass(GpuPass pass) override;
    void addCpuTime(CpuStep step, double seconds) override;

    // Waits for this frame's query results and files them, with the CPU
    // times, as one more frame (milliseconds).
    void finishFrame();
    // Deletes the queries; call while the context is still current.
    void release();

    // Finish the GL work before and after each pass and time it on the wall
    // clock as well: on a software rasteriser the queries see only the
    // rasterising threads, not the vertex work on the calling thread.
    bool finishEachPass = false;

    std::array<std::vector<double>, gpuPassCount> passMs;
    std::array<std::vector<double>, gpuPassCount> finishedPassMs; // with finishEachPass
    std::array<std::vector<double>, cpuStepCount> stepMs;

private:
    std::array<GLuint, gpuPassCount> queries_{};
    std::array<bool, gpuPassCount> ran_{};
    std::array<double, cpuStepCount> frameSteps_{};
    std::array<double, gpuPassCount> finishedMs_{};
    std::chrono::steady_clock::time_point passStart_;
};

const char* passName(GpuPass pass);
const char* stepName(CpuStep step);

} // namespace vantreval::bench
