/*
 * Tests a level against the rules of fair play and goes on after a failure, so one call reports
 * everything it finds. The map, the markers and the centre's measures are checked directly; what
 * can be reached is checked last, on two walk grids. These lean in opposite directions: the one
 * with the bridge is strict about footing, the one without it is generous, so a doubtful level
 * fails in both cases.
 */
#include "level/level_rule_check.h"

#include "level/level_rules.h"

#include <string>

namespace vantreval::level {
namespace {

std::string at(glm::ivec2 cell) {
    return "column " + std::to_string(cell.x) + ", row " + std::to_string(cell.y);
}

// "at column 3, row 4" and how many more squares share the fault.
std::string firstOf(const std::vector<glm::ivec2>& cells) {
    // Needs at least one cell, so callers test for an empty list first.
    std::string text = "at " + at(cells.front());
    if (cells.size() > 1) text += " (and " + std::to_string(cells.size() - 1) + " more)";
    return text;
}

// A floor cell is open to the outside when one of its four sides touches ' '. Beyond the map reads
// as ' ' too, so floor on the map's very edge is reported. Diagonal neighbours are not looked at.
void checkMap(const LevelLayout& layout, std::vector<std::string>& out) {
    std::vector<glm::ivec2> open;
    for (int r = 0; r < layout.rowCount(); ++r)
        for (int c = 0; c < layout.columns(); ++c)
            if (layout.isFloor(c, r) && (layout.at(c - 1, r) == ' ' || layout.at(c + 1, r) == ' ' ||
                                         layout.at(c, r - 1) == ' ' || layout.at(c, r + 1) == ' '))
                open.emplace_back(c, r);
    if (!open.empty()) out.push_back("the maze is open to the outside " + firstOf(open));

    const std::vector<glm::ivec2> narrow = narrowFloorCells(layout);
    if (!narrow.empty()) out.push_back("a passage narrower than 3 m " + firstOf(narrow));

    std::vector<glm::ivec2> walled;
    const float half = layout.centreSquareHalf();
    // Steps through the middles of one-metre squares around the world origin, not the middle of
    // the map: a half size of 9 gives -8.5 to 8.5, 18 a side.
    for (float z = -half + 0.5f; z < half; z += 1.0f)
        for (float x = -half + 0.5f; x < half; x += 1.0f) {
            const glm::ivec2 cell = layout.cellOf(x, z);
            if (!layout.isFloor(cell.x, cell.y)) walled.push_back(cell);
        }
    if (!walled.empty())
        out.push_back("the square around the moat is not all floor " + firstOf(walled));
}

// `where` is the place the plan gives, or null when it has no such key; the marker must then be
// absent from the map.
void checkMarker(const LevelLayout& layout, char marker, const glm::vec3* where,
                 std::vector<std::string>& out) {
    const std::vector<glm::ivec2> cells = layout.markerCells(marker);
    const std::string name = std::string("marker '") + marker + "'";
    if (!where) {
        if (!cells.empty()) out.push_back(name + " names no key " + firstOf(cells));
        return;
    }
    const glm::ivec2 cell = layout.cellOf(where->x, where->z);
    // Comparing whole lists catches a missing marker, one in the wrong cell and a second copy
    // alike.
    if (cells != std::vector<glm::ivec2>{cell})
        out.push_back(name + " is not at " + at(cell) + " alone, where its line puts it");
}

void checkMarkers(const LevelPlan& plan, std::vector<std::string>& out) {
    checkMarker(plan.layout, 'S', &plan.start, out);
    constexpr std::size_t markedKeys = 8; // '0' to '7'
    if (plan.keyCount() > markedKeys)
        out.push_back(std::to_string(plan.keyCount()) + " keys, more than the map can mark");
    // With three keys, '0' to '2' must each stand once and '3' to '7' nowhere.
    for (std::size_t k = 0; k < markedKeys; ++k)
        checkMarker(plan.layout, static_cast<char>('0' + k),
                    k < plan.keyCount() ? &plan.keys[k].position : nullptr, out);
}

void checkWalks(const LevelPlan& plan, std::vector<std::string>& out) {
    // On foot with the whole footprint on the ground; the bridge is solid
    // before it shows, so it is walked from the start.
    const WalkOptions onFoot{true, capsuleRadius};
    const WalkGrid grid(plan.layout, onFoot);
    const glm::vec2 start(plan.start.x, plan.start.z);
    const glm::ivec2 s = grid.nearestSample(start);
    // nearestSample clamps to the grid, so a start far off the map still gets a sample; the
    // distance test catches that.
    if (!grid.standable(s.x, s.y) || glm::distance(grid.point(s.x, s.y), start) > onFoot.spacing)
        out.push_back("the start is not on open floor");
    // The left side is the height of the capsule's lowest point. Resting exactly on 0 is refused
    // as well.
    if (plan.start.y - capsuleHeight * 0.5f - capsuleRadius <= 0.0f)
        out.push_back("the start lies inside the floor");
    // If the start's sample is not standable, every distance is -1 and each key and the goal are
    // reported below as well.
    const std::vector<float> fromStart = grid.distancesFrom(s);

    for (std::size_t k = 0; k < plan.keyCount(); ++k)
        if (nearestInZone(grid, fromStart, plan.keys[k].zone).distance < 0.0f)
            out.push_back("key " + std::to_string(k) + "'s pick-up zone cannot be reached on foot");
    if (nearestInZone(grid, fromStart, plan.goal).distance < 0.0f)
        out.push_back("the goal cannot be reached over the bridge");

    // Without the bridge, not even a capsule hanging over the edges gets there.
    const WalkGrid noBridge(plan.layout, {false, -capsuleRadius});
    if (nearestInZone(noBridge, noBridge.distancesFrom(noBridge.nearestSample(start)), plan.goal)
            .distance >= 0.0f)
        out.push_back("the goal can be reached without the bridge");
}

void checkCentre(const LevelPlan& plan, std::vector<std::string>& out) {
    const LevelLayout& layout = plan.layout;
    int counting = 0;
    for (const KeyPlace& key : plan.keys)
        counting += key.counts ? 1 : 0;
    // The parser makes a similar test, but a plan need not come from a file.
    if (plan.keysToWin < 1 || counting < plan.keysToWin)
        out.push_back("keys that count: " + std::to_string(counting) +
                      ", keys to win: " + std::to_string(plan.keysToWin));
    // The centre may hang a radius over each edge, which shortens the leap: radii of 7 and 3 with
    // a capsule radius of 0.4 leave 4 - 0.8 = 3.2.
    const float gap = layout.moatOuterRadius - layout.islandRadius - 2.0f * capsuleRadius;
    if (longestJump(layout.islandTop) >= gap) out.push_back("a jump clears the moat");
    // Compares the height of the standing player's centre, not the feet, with the goal's upper
    // limit.
    if (layout.islandTop + standingCentreHeight >= plan.goalMaxY)
        out.push_back("a player standing on the island is above the goal");
    if (layout.bridgeDeckTop + standingCentreHeight >= plan.goalMaxY)
        out.push_back("a player standing on the bridge is above the goal");
    if (layout.bridgeDeckTop >= stepOffset)
        out.push_back("the bridge's deck is too high to step onto");
    // The pit's floor must lie below fallLimit, so that a falling player passes the limit before
    // landing.
    if (-layout.pitDepth >= fallLimit)
        out.push_back("a fall into the moat lands before the player starts again");
}

} // namespace

std::vector<std::string> levelRuleViolations(const LevelPlan& plan) {
    std::vector<std::string> out;
    checkMap(plan.layout, out);
    checkMarkers(plan, out);
    checkCentre(plan, out);
    checkWalks(plan, out);
    return out;
}

} // namespace vantreval::level
