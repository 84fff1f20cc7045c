/*
 * Times the construction of a Model from files under the build directory, once for the maze and
 * once for the adventurer, and reports the vertex count beside the time. A missing file or context
 * skips the run.
 */
#include "model/model.h"
#include "support/gl_context.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Full import of a generated model: Assimp, bone table, textures, GPU upload.
void importModel(benchmark::State& state, const char* relativePath) {
    const std::string path = std::string(VANTREVAL_BINARY_DIR) + "/" + relativePath;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("generated asset missing; build the assets first");
        return;
    }
    // Must outlive every Model below, whose import uploads to the GPU; creating it stays untimed.
    vantreval::testing::GlContext context;
    if (!context.ok()) {
        state.SkipWithError("no OpenGL context (run under tools/with-xvfb.sh)");
        return;
    }
    std::size_t vertices = 0;
    for (auto _ : state) {
        // Scoped to the iteration, so destroying the model is timed too.
        const vantreval::Model model(path, false);
        // Reset each time so the counter holds one import's vertices, not a running sum.
        vertices = 0;
        for (const vantreval::Mesh& mesh : model.meshes)
            vertices += mesh.vertices.size();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK_CAPTURE(importModel, maze, "assets/geometry/maze/maze.obj")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importModel, adventurer, "assets/geometry/adventurer/walk.fbx")
    ->Unit(benchmark::kMillisecond);

} // namespace
