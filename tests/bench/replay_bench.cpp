// A three-minute run at 60 frames a second, walking with the mouse turning
// all the way: the size of its replay file, and the time the window-less
// check takes (building the level's collision, then simulating every frame).
#include "app/game/replay_check.h"
#include "support/headless_recording.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace vantreval {
namespace {

constexpr int threeMinutes = 3 * 60 * 60;

const Replay& threeMinuteRun() {
    static const Replay run = [] {
        int frame = 0;
        return testing::recordHeadlessRun([&frame](const glm::vec3&) -> std::optional<InputRecord> {
            if (frame >= threeMinutes) return std::nullopt;
            InputRecord record;
            record.deltaTime = frame == 0 ? 0.0f : 1.0f / 60.0f;
            record.move = {0.0f, 1.0f};
            record.movementHeld = true;
            // Whole cursor pixels, sweeping left and right as a hand does.
            record.turn.x = std::round(12.0 * std::sin(frame / 40.0));
            ++frame;
            return record;
        });
    }();
    return run;
}

void BM_ReplayFileOfThreeMinutes(benchmark::State& state) {
    const Replay& run = threeMinuteRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encodeReplay(run).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = static_cast<double>(run.records.size());
    state.counters["checkpoints"] = static_cast<double>(run.checkpoints.size());
}
BENCHMARK(BM_ReplayFileOfThreeMinutes)->Unit(benchmark::kMillisecond);

void BM_HeadlessLevel(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessLevel level = testing::headlessLevel();
        benchmark::DoNotOptimize(level.scene.get());
    }
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckThreeMinuteRun(benchmark::State& state) {
    const Replay& run = threeMinuteRun();
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessLevel level = testing::headlessLevel();
        state.ResumeTiming();
        const ReplayCheck check = simulateReplay(run, level);
        if (check.divergedAt) state.SkipWithError("the run diverged");
        benchmark::DoNotOptimize(check.frames);
    }
}
BENCHMARK(BM_CheckThreeMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace vantreval
