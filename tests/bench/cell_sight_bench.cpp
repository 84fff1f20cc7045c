// What finding the maze's cells in sight costs a frame: one look from each of
// a set of eyes spread over the shipped maze and a generated one of each
// size, open places and corridors alike.
#include "level/cell_sight.h"
#include "level/level_plan.h"
#include "level/maze_choice.h"
#include "level/maze_generator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace vantreval::level {
namespace {

// The floor cells' centres on a coarse grid over the map.
std::vector<glm::vec2> eyesOver(const LevelLayout& layout) {
    std::vector<glm::vec2> eyes;
    for (int r = 1; r < layout.rowCount(); r += 7)
        for (int c = 1; c < layout.columns(); c += 7)
            if (layout.isFloor(c, r))
                eyes.push_back(layout.cellCorner(c, r) + glm::vec2(0.5f));
    return eyes;
}

void lookFromEach(benchmark::State& state, const LevelLayout& layout, const char* label) {
    const std::vector<glm::vec2> eyes = eyesOver(layout);
    state.SetLabel(label);
    CellSight sight;
    std::size_t next = 0;
    for (auto _ : state) {
        sight.look(layout, eyes[next++ % eyes.size()], 0.2f);
        benchmark::DoNotOptimize(sight.seen(0, 0));
    }
}

void BM_CellSightShipped(benchmark::State& state) {
    lookFromEach(state, shippedLevel().layout, "original");
}
BENCHMARK(BM_CellSightShipped)->Unit(benchmark::kMicrosecond);

void BM_CellSightGenerated(benchmark::State& state) {
    const MazeSize size = static_cast<MazeSize>(state.range(0));
    const LevelLayout layout = generateLevel(7, size)->plan.layout;
    lookFromEach(state, layout, sizeName(size));
}
BENCHMARK(BM_CellSightGenerated)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vantreval::level
