// What a generated maze costs once made, before its first frame: the
// physics scene with its collision and the player (a run's World needs it)
// and the walls and floor as the pieces the view draws, on the CPU (the
// upload to GL is part of the real switch's timing, not this).
#include "level/maze_choice.h"
#include "level/maze_geometry.h"
#include "run/plan_collision.h"

#include <benchmark/benchmark.h>

namespace vantreval {
namespace {

level::LevelPlan planOfSize(benchmark::State& state) {
    const auto size = static_cast<level::MazeSize>(state.range(0));
    state.SetLabel(level::sizeName(size));
    return level::generateLevel(1, size)->plan;
}

void BM_BuildMazeCollision(benchmark::State& state) {
    const level::LevelPlan plan = planOfSize(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(buildLevelFromPlan(plan));
}
BENCHMARK(BM_BuildMazeCollision)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_BuildMazePieces(benchmark::State& state) {
    const level::LevelPlan plan = planOfSize(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(level::buildMazePieces(plan.layout, 8));
}
BENCHMARK(BM_BuildMazePieces)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantreval
