/*
 * Applies one step of the rules to a state: keys whose zone holds the position are taken, then the
 * goal is checked, and events are added for what happened. Keys come first, so the key that
 * completes the set already counts for the goal in the same step.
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
    GameEvents ignored;
    applyGameRules(state, position, ignored, 0.0, zones);
}

void applyGameRules(GameState& state, const glm::dvec3& position, GameEvents& events,
                    double gameSeconds, const KeyZones& zones) {
    GameEvent happened;
    happened.gameSeconds = gameSeconds;
    happened.where = glm::vec3(position);
    // Reads the count when called, so the count has to be raised first: going from 0 to 1 reports
    // 1.
    auto emit = [&](GameEventKind kind) {
        happened.kind = kind;
        happened.keysCounted = state.keysCollected;
        events.push_back(happened);
    };
    for (std::size_t i = 0; i < level::keyCount; ++i) {
        if (!zones[i].contains(position.x, position.z)) continue;
        // Read before the flag is set, so standing in a zone gives one pickup.
        const bool fresh = !state.keyTaken[i];
        if (level::keyCounts(i) && fresh) ++state.keysCollected;
        state.keyTaken[i] = true;
        if (!fresh) continue;
        happened.key = static_cast<int>(i);
        happened.decoy = !level::keyCounts(i);
        emit(GameEventKind::keyPickedUp);
        happened.key = -1;
        happened.decoy = false;
        // Equality holds for one pickup only, so a further key does not repeat the event.
        if (level::keyCounts(i) && state.keysCollected == level::keysToWin)
            emit(GameEventKind::bridgeAppeared);
    }
    const bool onGoal = level::goalZone.contains(position.x, position.z) &&
                        level::goalMinY < position.y && position.y < level::goalMaxY;
    if (onGoal && state.keysCollected >= level::keysToWin) {
        if (!state.gameWon) emit(GameEventKind::won);
        state.gameWon = true;
    } else if (onGoal && !state.onGoal) {
        emit(GameEventKind::goalWithoutKeys);
    }
    // Stored last, because goalWithoutKeys marks the step that enters the goal and needs the
    // previous value.
    state.onGoal = onGoal;
}

} // namespace vantreval
