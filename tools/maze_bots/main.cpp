// `maze_bots COUNT [--jobs N]`: the demo's bot walks the seeds 0 to COUNT - 1
// of every size to the win, each on a World of its own with no window (see
// bot_walk.h), at the walking speed. Prints the seeds it lost, those over
// their time limit, the slowest seed with its game time and the one closest
// to its limit; exits 1 when any seed was lost or late. Apart from maze_tool,
// which builds from the level's sources alone (with clang too).
#include "maze_tool/sweep.h"

#include "app/game/demo/bot_walk.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"

#include <chrono>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <ostream>

namespace {

using namespace vantreval::level;

struct BotResult {
    bool routed = false;
    vantreval::MazeWalk walk;
    double limit = 0.0;       // game seconds the walk may take
    double cpuSeconds = 0.0;  // the walk's simulation, on this machine
};

BotResult walkSeed(std::uint64_t seed, MazeSize size) {
    BotResult result;
    auto level = generateLevel(seed, size);
    if (!level) return result;
    const auto plan = std::make_shared<const LevelPlan>(std::move(level->plan));
    const auto route = planDemoRoute(*plan);
    if (!route) return result;
    result.routed = true;
    const auto begin = std::chrono::steady_clock::now();
    result.walk = vantreval::walkMaze(plan, *route);
    result.cpuSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    result.limit = vantreval::botTimeLimit(result.walk.routeLength);
    return result;
}

bool botSweep(int seeds, int jobs, std::ostream& out) {
    bool allWon = true;
    for (MazeSize size : {MazeSize::small, MazeSize::medium, MazeSize::large}) {
        const std::vector<BotResult> results = maze_tool::measureSeeds<BotResult>(
            seeds, jobs, [size](std::uint64_t seed) { return walkSeed(seed, size); });
        int lost = 0, late = 0;
        std::size_t slowest = 0, tightest = 0;
        double gameSeconds = 0.0, cpuSeconds = 0.0, metres = 0.0;
        for (std::size_t s = 0; s < results.size(); ++s) {
            const BotResult& r = results[s];
            const bool won = r.routed && r.walk.won;
            if (!won) {
                ++lost;
                out << "  " << sizeName(size) << " seed " << s << ": "
                    << (r.routed ? "lost after " + std::to_string(r.walk.gameSeconds) + " s with " +
                                       std::to_string(r.walk.keysCollected) + " keys"
                                 : std::string("no maze or no route"))
                    << "\n";
                continue;
            }
            if (r.walk.gameSeconds > r.limit) {
                ++late;
                out << "  " << sizeName(size) << " seed " << s << ": won in "
                    << r.walk.gameSeconds << " s, over its limit of " << r.limit << " s\n";
            }
            gameSeconds += r.walk.gameSeconds;
            cpuSeconds += r.cpuSeconds;
            metres += r.walk.routeLength;
            if (r.walk.gameSeconds > results[slowest].walk.gameSeconds) slowest = s;
            if (r.walk.gameSeconds / r.limit >
                results[tightest].walk.gameSeconds / results[tightest].limit)
                tightest = s;
        }
        const double won = std::max<double>(static_cast<double>(results.size()) - lost, 1.0);
        const BotResult& slow = results[slowest];
        const BotResult& tight = results[tightest];
        out << sizeName(size) << ": " << seeds << " seeds, lost " << lost << ", over the limit "
            << late << "; route mean " << metres / won << " m, game time mean "
            << gameSeconds / won << " s, simulation mean " << 1000.0 * cpuSeconds / won
            << " ms a walk\n"
            << "  slowest: seed " << slowest << " (" << seedText(slowest) << "), won in "
            << slow.walk.gameSeconds << " s of game time along " << slow.walk.routeLength
            << " m (limit " << slow.limit << " s)\n"
            << "  closest to its limit: seed " << tightest << ", " << tight.walk.gameSeconds
            << " s of " << tight.limit << " s (" << 100.0 * tight.walk.gameSeconds / tight.limit
            << " %)\n";
        allWon = allWon && lost == 0 && late == 0;
    }
    return allWon;
}

} // namespace

int main(int argc, char** argv) {
    int jobs = 1;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--jobs") == 0) jobs = std::atoi(argv[i + 1]);
    const int seeds = argc >= 2 ? std::atoi(argv[1]) : 0;
    if (seeds <= 0 || jobs <= 0) {
        std::cerr << "usage: maze_bots COUNT [--jobs N]\n";
        return 2;
    }
    return botSweep(seeds, jobs, std::cout) ? 0 : 1;
}
