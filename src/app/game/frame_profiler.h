#pragma once
// An optional observer of one frame's work, for the frame benchmark: the
// GPU passes in the order the frame runs them, and the CPU steps between the
// draw calls. Without one (the game's own runs) a scope costs one test of a
// null pointer.
#include <chrono>
#include <cstddef>

namespace vantreval {

enum class GpuPass { shadow, scene, bloom, composite, hud, sky, count };
enum class CpuStep { playerAndController, physicsStep, animator, rules, uniformUploads, count };

inline constexpr std::size_t kGpuPassCount = static_cast<std::size_t>(GpuPass::count);
inline constexpr std::size_t kCpuStepCount = static_cast<std::size_t>(CpuStep::count);

class FrameProfiler {
public:
    virtual ~FrameProfiler() = default;
    // Passes never nest; begin and end come in pairs.
    virtual void beginPass(GpuPass pass) = 0;
    virtual void endPass(GpuPass pass) = 0;
    // Called once per scope; a step may run in several scopes of one frame.
    virtual void addCpuTime(CpuStep step, double seconds) = 0;
};

class PassScope {
public:
    PassScope(FrameProfiler* profiler, GpuPass pass) : profiler_(profiler), pass_(pass) {
        if (profiler_) profiler_->beginPass(pass_);
    }
    ~PassScope() {
        if (profiler_) profiler_->endPass(pass_);
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    FrameProfiler* profiler_;
    GpuPass pass_;
};

class CpuScope {
public:
    using Clock = std::chrono::steady_clock;
    CpuScope(FrameProfiler* profiler, CpuStep step) : profiler_(profiler), step_(step) {
        if (profiler_) start_ = Clock::now();
    }
    ~CpuScope() {
        if (profiler_)
            profiler_->addCpuTime(step_,
                                  std::chrono::duration<double>(Clock::now() - start_).count());
    }
    CpuScope(const CpuScope&) = delete;
    CpuScope& operator=(const CpuScope&) = delete;

private:
    FrameProfiler* profiler_;
    CpuStep step_;
    Clock::time_point start_{};
};

} // namespace vantreval
