#pragma once
// An optional observer of one frame's work, for the frame benchmark: the
// GPU passes in the order the frame runs them, and the CPU steps between the
// draw calls. Without one (the game's own runs) timing costs one test of a
// null pointer.
#include <chrono>
#include <cstddef>
#include <optional>

namespace vantreval {

enum class GpuPass { shadow, scene, bloom, composite, hud, sky, count };
enum class CpuStep { playerAndController, physicsStep, animator, rules, uniformUploads, count };

inline constexpr std::size_t gpuPassCount = static_cast<std::size_t>(GpuPass::count);
inline constexpr std::size_t cpuStepCount = static_cast<std::size_t>(CpuStep::count);

class FrameProfiler {
public:
    virtual ~FrameProfiler() = default;
    // Passes never nest; begin and end come in pairs.
    virtual void beginPass(GpuPass pass) = 0;
    virtual void endPass(GpuPass pass) = 0;
    // Called once per timed piece of work; a step may be timed several times a frame.
    virtual void addCpuTime(CpuStep step, double seconds) = 0;
};

// The frame's one timing helper: a GPU pass lasts until the next one starts
// (or endPass), a CPU step lasts as long as the work handed to it.
class FrameScopes {
public:
    void attach(FrameProfiler* profiler) { profiler_ = profiler; }

    void pass(GpuPass next) {
        endPass();
        if (!profiler_) return;
        profiler_->beginPass(next);
        open_ = next;
    }
    void endPass() {
        if (profiler_ && open_) profiler_->endPass(*open_);
        open_.reset();
    }

    template <typename Work> void step(CpuStep step, Work&& work) {
        if (!profiler_) {
            work();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        work();
        profiler_->addCpuTime(
            step, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

private:
    FrameProfiler* profiler_ = nullptr;
    std::optional<GpuPass> open_;
};

} // namespace vantreval
