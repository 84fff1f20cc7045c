/*
 * Turns a maze choice into a playable plan, and a plan into a scene, either from files or from the
 * plan itself.
 */
#include "run/maze_level.h"

#include "run/plan_collision.h"
#include "framework/byte_hash.h"
#include "level/level_format.h"

namespace vantreval {

std::optional<MazeLevel> makeMazeLevel(const level::MazeChoice& choice) {
    // The defaults of MazeLevel already hold the original maze and its shared plan, so nothing is
    // generated.
    if (!choice.generated()) return MazeLevel{};
    std::optional<level::GeneratedLevel> generated = level::generateChosenMaze(choice);
    if (!generated) return std::nullopt;
    return MazeLevel{choice, std::make_shared<const level::LevelPlan>(std::move(generated->plan))};
}

std::optional<HeadlessLevel>
buildRunLevel(const level::LevelPlan& plan,
              const std::function<std::string(const std::string&)>& findFile, std::string& error,
              DebugStream* debug, bool report) {
    // Compares the plans themselves, not their addresses; only this branch uses findFile and
    // error.
    if (plan == level::shippedLevel())
        return buildHeadlessLevel(plan, findFile, error, debug, report);
    return buildLevelFromPlan(plan, debug, report);
}

std::uint64_t levelPlanHash(const level::LevelPlan& plan) {
    Fnv1a64 hash;
    hash.add(level::formatLevelPlan(plan, ""));
    return hash.value();
}

} // namespace vantreval
