/*
 * Generates mazes for a range of seeds in each size and measures them against the shipped level.
 * Each seed yields one record of generation time, rule check, demo route and route lengths; the
 * records of a size are then reduced to failure lines, means and extremes. Failures do not stop
 * the run, but they decide the returned verdict.
 */
#include "sweep.h"

#include "level/level_rule_check.h"
#include "level/level_rules.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <vector>

namespace maze_tool {
namespace {

using namespace vantreval::level;

// The defaults stand for failure: when no level was generated, only seconds is filled in.
struct SeedResult {
    bool made = false, fair = false, demo = false;
    int candidate = 0;
    double seconds = 0;
    float winning = 0, allKeys = 0, ratio = 0, area = 0;
};

SeedResult measure(std::uint64_t seed, MazeSize size) {
    SeedResult result;
    const auto begin = std::chrono::steady_clock::now();
    const auto level = generateLevel(seed, size);
    // Taken before the checks and route searches below, so the time covers generation alone.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!level) return result;
    const LevelPlan& plan = level->plan;
    result.made = true;
    result.candidate = level->candidate;
    result.fair = levelRuleViolations(plan).empty();
    result.demo = planDemoRoute(plan).has_value();
    result.winning = shortestWinningRoute(plan).length;
    result.allKeys = shortestRoute(plan).length;
    result.ratio = winningRouteRatio(plan);
    // Counts the whole grid, walls and outside cells included, at one square metre a cell.
    result.area = static_cast<float>(plan.layout.columns() * plan.layout.rowCount());
    return result;
}

} // namespace

// Returns true only if every seed of every size gave a fair maze with a demo route. With each set,
// every fair seed also gets a line of its own.
bool sweep(int seeds, int jobs, bool each, std::ostream& out) {
    const LevelPlan& shipped = shippedLevel();
    out << "shipped: " << shipped.layout.columns() << " x " << shipped.layout.rowCount()
        << " m, winning route " << shortestWinningRoute(shipped).length << " m, all keys "
        << shortestRoute(shipped).length << " m, ratio " << winningRouteRatio(shipped) << "\n";
    bool allGood = true;
    for (MazeSize size : {MazeSize::small, MazeSize::medium, MazeSize::large}) {
        const std::vector<SeedResult> results = measureSeeds<SeedResult>(
            seeds, jobs, [size](std::uint64_t seed) { return measure(seed, size); });

        int unfair = 0, noDemo = 0, retried = 0;
        double total = 0;
        std::size_t slowest = 0, shortest = 0;
        float winning = 0, allKeys = 0;
        // The index in results is the seed number, which is what the report prints.
        for (std::size_t s = 0; s < results.size(); ++s) {
            const SeedResult& r = results[s];
            // A level that breaks the rules is reported like one that was never generated, and
            // continue keeps both out of the sums.
            if (!r.made || !r.fair) {
                ++unfair;
                out << "  " << sizeName(size) << " seed " << s << ": no fair maze\n";
                continue;
            }
            // There is no continue here: a fair maze without a demo route still counts towards the
            // means.
            if (!r.demo) {
                ++noDemo;
                out << "  " << sizeName(size) << " seed " << s << ": no demo route\n";
            }
            if (each)
                out << "  " << sizeName(size) << " seed " << s << ": candidate " << r.candidate
                    << ", " << 1000.0 * r.seconds << " ms, winning route " << r.winning
                    << " m, ratio " << r.ratio << "\n";
            // Candidates count from 0, so a value above 0 means that the first one was not used.
            retried += r.candidate > 0 ? 1 : 0;
            total += r.seconds;
            winning += r.winning;
            allKeys += r.allKeys;
            // Strict comparisons keep the lowest seed when two are equal.
            if (r.seconds > results[slowest].seconds) slowest = s;
            if (r.ratio < results[shortest].ratio) shortest = s;
        }
        // Divides by the fair seeds only: 5 seeds with 2 unfair give 3, so 0.6 s in total is a
        // mean of 200 ms. The minimum of 1 avoids dividing by zero when all fail.
        const float made = static_cast<float>(std::max<std::size_t>(results.size() - unfair, 1));
        const SeedResult& first = results.front();
        out << sizeName(size) << ": " << seeds << " seeds, area " << first.area << " m2 ("
            << first.area / static_cast<float>(shipped.layout.columns() * shipped.layout.rowCount())
            << " of the shipped), unfair " << unfair << ", without a demo route " << noDemo
            << ", needing a later candidate " << retried << "\n"
            << "  generation: mean " << 1000.0 * total / made << " ms, slowest seed " << slowest
            << " at " << 1000.0 * results[slowest].seconds << " ms\n"
            << "  winning route: mean " << winning / made << " m, shortest (by ratio) seed "
            << shortest << " at " << results[shortest].winning << " m, ratio "
            << results[shortest].ratio << "; all keys mean " << allKeys / made << " m\n";
        // Once false it stays false, yet the remaining sizes are still measured and reported.
        allGood = allGood && unfair == 0 && noDemo == 0;
    }
    return allGood;
}

} // namespace maze_tool
