/*
 * Turns the player's position into progress, kept in GameState from one call to the next. Keys are
 * tested before the goal, so one taken in this call already counts for a win in it. Events are
 * raised on changes of state, so standing in a zone for many frames reports once.
 */
#include "run/game_rules.h"

namespace vantreval {

GameState startingState(const level::LevelPlan& plan) {
    GameState state;
    state.keyTaken.assign(plan.keyCount(), false);
    state.keysToWin = plan.keysToWin;
    return state;
}

// Falls to 0 as soon as enough keys count, even with some still untaken, because keyVisible then
// fails for each index.
int visibleKeyCount(const GameState& state) {
    int count = 0;
    for (std::size_t i = 0; i < state.keyTaken.size(); ++i)
        count += keyVisible(state, i) ? 1 : 0;
    return count;
}

void applyGameRules(GameState& state, const level::LevelPlan& plan, const glm::dvec3& position) {
    GameEvents ignored;
    applyGameRules(state, plan, position, ignored, 0.0);
}

void applyGameRules(GameState& state, const level::LevelPlan& plan, const glm::dvec3& position,
                    GameEvents& events, double gameSeconds) {
    // A state made without the level (GameState{}) gets its keys here.
    state.keyTaken.resize(plan.keyCount(), false);
    state.keysToWin = plan.keysToWin;
    GameEvent happened;
    happened.gameSeconds = gameSeconds;
    happened.where = glm::vec3(position);
    auto emit = [&](GameEventKind kind) {
        happened.kind = kind;
        happened.keysCounted = state.keysCollected;
        events.push_back(happened);
    };
    for (std::size_t i = 0; i < plan.keyCount(); ++i) {
        const level::KeyPlace& key = plan.keys[i];
        if (!key.zone.contains(position.x, position.z)) continue;
        const bool fresh = !state.keyTaken[i];
        if (key.counts && fresh) ++state.keysCollected;
        state.keyTaken[i] = true;
        if (!fresh) continue;
        happened.key = static_cast<int>(i);
        happened.decoy = !key.counts;
        emit(GameEventKind::keyPickedUp);
        // The same event object serves the rest of the call, so the key's index and decoy mark are
        // cleared before the bridge or goal events copy it.
        happened.key = -1;
        happened.decoy = false;
        // Equality keeps this to one event: with 4 needed, a fifth counted key gives 5 and passes
        // by.
        if (key.counts && state.keysCollected == state.keysToWin)
            emit(GameEventKind::bridgeAppeared);
    }
    const bool onGoal = plan.goal.contains(position.x, position.z) && plan.goalMinY < position.y &&
                        position.y < plan.goalMaxY;
    if (onGoal && state.keysCollected >= state.keysToWin) {
        if (!state.gameWon) emit(GameEventKind::won);
        state.gameWon = true;
    } else if (onGoal && !state.onGoal) {
        emit(GameEventKind::goalWithoutKeys);
    }
    state.onGoal = onGoal;
}

} // namespace vantreval
