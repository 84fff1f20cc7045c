#pragma once
// A level written back as a level file (src/level/data/original.level shows
// the format), so a generated maze can be shown, saved and read again: what
// this writes parses to the same plan.
#include "level/level_plan.h"

#include <string>
#include <string_view>

namespace vantreval::level {

// The plan as a level file; `comment` (may hold several lines) heads it as
// "; " lines. Pick-up zones are not written: a file's keys get the standard
// ones back, as every plan read from a file or generated has.
std::string formatLevelPlan(const LevelPlan& plan, std::string_view comment = {});

} // namespace vantreval::level
