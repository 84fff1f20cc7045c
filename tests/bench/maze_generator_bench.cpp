// What a generated maze costs: making one of each size (the rules' check
// included, which most of it is), and the searches the rules, the winning
// walk and the demo's route make on it (a walk grid's search: the grid built
// and one search from the start).
#include "level/level_rule_check.h"
#include "level/level_rules.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"

#include <benchmark/benchmark.h>

namespace vantreval::level {
namespace {

MazeSize sizeOf(const benchmark::State& state) {
    return static_cast<MazeSize>(state.range(0));
}

void BM_GenerateLevel(benchmark::State& state) {
    const MazeSize size = sizeOf(state);
    state.SetLabel(sizeName(size));
    std::uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateLevel(seed++, size));
}
BENCHMARK(BM_GenerateLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One search on the first seed's maze of the benchmark's size.
template <class Search> void onMaze(benchmark::State& state, Search search) {
    const LevelPlan plan = generateLevel(1, sizeOf(state))->plan;
    state.SetLabel(sizeName(sizeOf(state)));
    for (auto _ : state)
        benchmark::DoNotOptimize(search(plan));
}

void BM_LevelRuleViolations(benchmark::State& state) {
    onMaze(state, levelRuleViolations);
}
BENCHMARK(BM_LevelRuleViolations)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_WalkGridDistances(benchmark::State& state) {
    onMaze(state, [](const LevelPlan& plan) {
        const WalkGrid grid(plan.layout, WalkOptions{});
        return grid.distancesFrom(grid.nearestSample({plan.start.x, plan.start.z}));
    });
}
BENCHMARK(BM_WalkGridDistances)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ShortestWinningRoute(benchmark::State& state) {
    onMaze(state, shortestWinningRoute);
}
BENCHMARK(BM_ShortestWinningRoute)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_PlanDemoRoute(benchmark::State& state) {
    onMaze(state, planDemoRoute);
}
BENCHMARK(BM_PlanDemoRoute)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantreval::level
