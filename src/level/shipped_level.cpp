#include "level/level_plan.h"

#include <cstdio>
#include <cstdlib>

namespace vantreval::level {

// Written by the build from src/level/data/original.level.
extern const char* const shippedLevelFileText;

std::shared_ptr<const LevelPlan> shippedLevelShared() {
    // The plan lives as long as the program: nothing to release.
    return std::shared_ptr<const LevelPlan>(std::shared_ptr<const LevelPlan>{}, &shippedLevel());
}

std::string_view shippedLevelText() {
    return shippedLevelFileText;
}

const LevelPlan& shippedLevel() {
    static const LevelPlan plan = [] {
        PlanParseResult parsed = parseLevelPlan(shippedLevelText());
        if (!parsed.plan) {
            // The suite parses this file on every build: a broken one never ships.
            std::fprintf(stderr, "The shipped level is damaged: %s\n", parsed.error.c_str());
            std::abort();
        }
        return std::move(*parsed.plan);
    }();
    return plan;
}

} // namespace vantreval::level
