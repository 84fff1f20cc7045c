/*
 * Gathers a frame's GPU pass and CPU step times, then files them as one sample per series. Passes
 * must not overlap, since GL allows one active GL_TIME_ELAPSED query at a time and passStart_ is
 * shared. finishFrame moves the frame's figures into the public series and clears them for the
 * next frame.
 */
#include "gpu_pass_timer.h"

namespace vantreval::bench {

// Deletes no queries: that needs a current context, so release() has to come first.
GpuPassTimer::~GpuPassTimer() = default;

void GpuPassTimer::beginPass(GpuPass pass) {
    const auto i = static_cast<std::size_t>(pass);
    if (queries_[i] == 0) glGenQueries(1, &queries_[i]);
    if (finishEachPass) {
        // Drains earlier GL work, which would otherwise count towards this pass's wall time.
        glFinish();
        passStart_ = std::chrono::steady_clock::now();
    }
    glBeginQuery(GL_TIME_ELAPSED, queries_[i]);
}

void GpuPassTimer::endPass(GpuPass pass) {
    glEndQuery(GL_TIME_ELAPSED);
    const auto i = static_cast<std::size_t>(pass);
    ran_[i] = true;
    if (finishEachPass) {
        glFinish();
        finishedMs_[i] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - passStart_)
                .count();
    }
}

void GpuPassTimer::addCpuTime(CpuStep step, double seconds) {
    // Adds up within a frame: 0.001 s and 0.002 s for one step are filed as 3 ms.
    frameSteps_[static_cast<std::size_t>(step)] += seconds;
}

void GpuPassTimer::finishFrame() {
    for (std::size_t i = 0; i < gpuPassCount; ++i) {
        GLuint64 nanoseconds = 0;
        // Blocks until the result is ready. A pass that did not run files 0, which keeps one entry
        // per frame in every series.
        if (ran_[i]) glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &nanoseconds);
        passMs[i].push_back(static_cast<double>(nanoseconds) / 1e6);
        finishedPassMs[i].push_back(finishedMs_[i]);
        finishedMs_[i] = 0.0;
        ran_[i] = false;
    }
    for (std::size_t i = 0; i < cpuStepCount; ++i) {
        stepMs[i].push_back(frameSteps_[i] * 1e3);
        frameSteps_[i] = 0.0;
    }
}

void GpuPassTimer::release() {
    for (GLuint& query : queries_) {
        if (query != 0) glDeleteQueries(1, &query);
        // 0 stands for no query, so a second release() deletes nothing.
        query = 0;
    }
}

namespace {

// In the order of the enums; the figures files use them as keys.
constexpr auto passNames =
    std::to_array<const char*>({"shadow", "scene", "bloom", "composite", "hud", "sky"});
constexpr auto stepNames = std::to_array<const char*>(
    {"player_and_controller", "physics_step", "animator", "rules", "uniform_uploads"});
static_assert(passNames.size() == gpuPassCount && stepNames.size() == cpuStepCount,
              "every pass and step needs a name");

template <std::size_t N, typename Enum>
const char* nameOf(const std::array<const char*, N>& names, Enum value) {
    const auto i = static_cast<std::size_t>(value);
    // A value beyond the table gives "?" rather than a read past its end.
    return i < N ? names[i] : "?";
}

} // namespace

const char* passName(GpuPass pass) {
    return nameOf(passNames, pass);
}

const char* stepName(CpuStep step) {
    return nameOf(stepNames, step);
}

} // namespace vantreval::bench
