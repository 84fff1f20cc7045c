/*
 * Turns one capsule position per call into changes of a GameState. The key zones are handled
 * before the goal, so a key picked up in a call already counts in that call's goal test.
 */
#include "app/game/game_rules.h"

namespace vantreval {

GameState gameState;

KeyZones levelKeyZones() {
    KeyZones zones{};
    for (std::size_t i = 0; i < level::keyCount; ++i)
        zones[i] = level::keyZone(i);
    return zones;
}

int visibleKeyCount(const GameState& state) {
    int count = 0;
    for (std::size_t i = 0; i < level::keyCount; ++i)
        count += keyVisible(state, i) ? 1 : 0;
    return count;
}

void applyGameRules(GameState& state, const glm::dvec3& position, const KeyZones& zones) {
    for (std::size_t i = 0; i < level::keyCount; ++i) {
        if (!zones[i].contains(position.x, position.z)) continue;
        // The taken flag is tested before it is set, so staying in a zone over many frames counts
        // its key once.
        if (level::keyCounts(i) && !state.keyTaken[i]) ++state.keysCollected;
        state.keyTaken[i] = true;
    }
    if (level::goalZone.contains(position.x, position.z) && level::goalMinY < position.y &&
        position.y < level::goalMaxY && state.keysCollected >= level::keysToWin)
        state.gameWon = true;
}

} // namespace vantreval
