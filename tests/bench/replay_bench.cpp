// A three-minute run at 60 frames a second, walking with the mouse turning
// all the way: the size of its replay file, the time the window-less check
// takes (building the level's collision, then simulating every frame), and
// what its ghost costs the game: at the start, and in each frame of a race.
#include "app/game/best_run_ghost.h"
#include "app/game/replay_check.h"
#include "support/headless_recording.h"
#include "support/temp_tree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

namespace vantreval {
namespace {

constexpr int threeMinutes = 3 * 60 * 60;

const Replay& threeMinuteRun() {
    static const Replay run = [] {
        int frame = 0;
        return testing::recordHeadlessRun([&frame](const World&) -> std::optional<InputRecord> {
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
        const ReplayCheck check = simulateReplay(run, std::move(level));
        if (check.divergedAt) state.SkipWithError("the run diverged");
        benchmark::DoNotOptimize(check.frames);
    }
}
BENCHMARK(BM_CheckThreeMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(2);

// The best run's ghost as a game start finds it: the file read and checked,
// the level's collision built; nothing simulated yet.
// The three-minute run written as a player's best run in `tree`.
std::filesystem::path bestRunFile(const testing::TempTree& tree, benchmark::State& state) {
    const std::filesystem::path file = tree.path() / "best.replay";
    std::string error;
    if (!writeReplayFile(file, threeMinuteRun(), error)) state.SkipWithError(error.c_str());
    return file;
}

void BM_BestRunGhostAtTheStart(benchmark::State& state) {
    const Replay& run = threeMinuteRun();
    const testing::TempTree tree;
    const std::filesystem::path file = bestRunFile(tree, state);
    for (auto _ : state) {
        std::ostringstream messages;
        auto ghost = loadBestRunGhost(file, static_cast<float>(run.header.runSeconds), messages);
        if (!ghost) state.SkipWithError(messages.str().c_str());
        benchmark::DoNotOptimize(ghost.get());
    }
}
BENCHMARK(BM_BestRunGhostAtTheStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole race at 60 frames a second against the three-minute ghost: each
// frame simulates the ghost's run on by a frame's worth of its game time
// (the time shown is the race's; per_frame is one frame's share).
void BM_BestRunGhostRace(benchmark::State& state) {
    const Replay& run = threeMinuteRun();
    const testing::TempTree tree;
    const std::filesystem::path file = bestRunFile(tree, state);
    const auto best = static_cast<float>(run.header.runSeconds);
    const auto frames = static_cast<int>(run.records.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::ostringstream messages;
        auto ghost = loadBestRunGhost(file, best, messages);
        if (!ghost) state.SkipWithError(messages.str().c_str());
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame)
            benchmark::DoNotOptimize(ghost->advanceTo(frame / 60.0, messages));
        if (ghost->track().size() != run.records.size())
            state.SkipWithError("the race was cut short");
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BestRunGhostRace)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace vantreval
