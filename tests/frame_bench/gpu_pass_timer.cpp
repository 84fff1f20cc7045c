#include "gpu_pass_timer.h"

namespace vantreval::bench {

GpuPassTimer::~GpuPassTimer() = default;

void GpuPassTimer::beginPass(GpuPass pass) {
    const auto i = static_cast<std::size_t>(pass);
    if (queries_[i] == 0) glGenQueries(1, &queries_[i]);
    glBeginQuery(GL_TIME_ELAPSED, queries_[i]);
}

void GpuPassTimer::endPass(GpuPass pass) {
    glEndQuery(GL_TIME_ELAPSED);
    ran_[static_cast<std::size_t>(pass)] = true;
}

void GpuPassTimer::addCpuTime(CpuStep step, double seconds) {
    frameSteps_[static_cast<std::size_t>(step)] += seconds;
}

void GpuPassTimer::finishFrame() {
    for (std::size_t i = 0; i < kGpuPassCount; ++i) {
        GLuint64 nanoseconds = 0;
        if (ran_[i]) glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &nanoseconds);
        passMs[i].push_back(static_cast<double>(nanoseconds) / 1e6);
        ran_[i] = false;
    }
    for (std::size_t i = 0; i < kCpuStepCount; ++i) {
        stepMs[i].push_back(frameSteps_[i] * 1e3);
        frameSteps_[i] = 0.0;
    }
}

void GpuPassTimer::release() {
    for (GLuint& query : queries_) {
        if (query != 0) glDeleteQueries(1, &query);
        query = 0;
    }
}

const char* passName(GpuPass pass) {
    switch (pass) {
    case GpuPass::shadow:
        return "shadow";
    case GpuPass::scene:
        return "scene";
    case GpuPass::bloom:
        return "bloom";
    case GpuPass::composite:
        return "composite";
    case GpuPass::hud:
        return "hud";
    case GpuPass::sky:
        return "sky";
    case GpuPass::count:
        break;
    }
    return "?";
}

const char* stepName(CpuStep step) {
    switch (step) {
    case CpuStep::playerAndController:
        return "player_and_controller";
    case CpuStep::physicsStep:
        return "physics_step";
    case CpuStep::animator:
        return "animator";
    case CpuStep::rules:
        return "rules";
    case CpuStep::uniformUploads:
        return "uniform_uploads";
    case CpuStep::count:
        break;
    }
    return "?";
}

} // namespace vantreval::bench
