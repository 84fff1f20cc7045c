/*
 * Builds one DDS file per image size in a temporary tree, then times loadDDS on it and reports
 * throughput. Building and writing the file happen before the timed loop.
 */
#include "fixtures/dds_builder.h"
#include "render/dds_reader.h"
#include "support/temp_tree.h"

#include <benchmark/benchmark.h>

namespace {

// Reading the level-0 image of a square DXT5 file whose mip chain follows it.
void BM_LoadDDS(benchmark::State& state) {
    const auto extent = static_cast<std::uint32_t>(state.range(0));
    // DXT5 stores each 4x4 block in 16 bytes: extent 256 gives 64 * 64 * 16 = 65536.
    const std::uint32_t level0 = (extent / 4) * (extent / 4) * 16;
    vantreval::testing::TempTree scratch;
    // The smaller levels add about a third: 65536 + 21845 = 87381 payload bytes for extent 256.
    const std::string path = scratch.write(
        "bench.dds",
        vantreval::testing::buildDDS({.width = extent,
                                      .height = extent,
                                      .linearSize = level0,
                                      .payload = std::string(level0 + level0 / 3, 'x')}));
    for (auto _ : state) {
        vantreval::DDSImage image = vantreval::loadDDS(path);
        benchmark::DoNotOptimize(image.data.data());
    }
    // Counts level 0 alone, leaving the mip chain out of the rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * level0);
}
BENCHMARK(BM_LoadDDS)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
