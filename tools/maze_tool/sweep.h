#pragma once
// Many seeds of every size, each checked and measured (see main.cpp); the
// seeds shared out over threads, for maze_bots too.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <thread>
#include <vector>

namespace maze_tool {

// Reports on `out` (with `each`, a line for every seed); false when any seed gave no fair maze or
// no demo route.
bool sweep(int seeds, int jobs, bool each, std::ostream& out);

// `measure(seed)` for seeds 0 to `seeds` - 1 on `jobs` threads, in seed order.
template <typename Result, typename Measure>
std::vector<Result> measureSeeds(int seeds, int jobs, const Measure& measure) {
    std::vector<Result> results(static_cast<std::size_t>(std::max(seeds, 0)));
    std::atomic<int> nextSeed{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(jobs, 1); ++j)
        workers.emplace_back([&] {
            for (int s; (s = nextSeed++) < seeds;)
                results[static_cast<std::size_t>(s)] = measure(static_cast<std::uint64_t>(s));
        });
    for (auto& w : workers)
        w.join();
    return results;
}

} // namespace maze_tool
