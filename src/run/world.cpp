#include "run/world.h"

#include <sstream>

namespace vantreval {

World::World(std::shared_ptr<const level::LevelPlan> plan, HeadlessLevel level,
             bool cameraCollision, const RunToggles& toggles, GameSession session)
    : plan_(std::move(plan)), level_(std::move(level)), state_(startingState(*plan_)),
      toggles_(toggles), session_(std::move(session)) {
    toggles_.boostMode = false;
    toggles_.isWalking = false;
    toggles_.isIdle = true;
    camera_.initialise(0.0f, 0.0f);
    motion_.start(*level_.player, level_.scene.get(), camera_, cameraCollision);
}

InputEffects World::takeRecord(InputRecord& record, GameEvents& events, bool replayed) {
    session_.take(record, events, replayed);
    const InputEffects effects = applyInputRecord(record, toggles_, camera_);
    motion_.take(record);
    return effects;
}

void World::move(const InputRecord& record, GameEvents& events) {
    // A run that moved with the boost on at any moment keeps no records.
    if (toggles_.boostMode) session_.markAssisted();
    motion_.move(record, toggles_.boostMode, session_.clock().gameSeconds, state_.keysCollected,
                 events);
}

void World::applyRules(GameEvents& events) {
    applyGameRules(state_, *plan_, glm::dvec3(playerPosition()), events,
                   session_.clock().gameSeconds);
}

void World::afterUpdate(const GameEvents& events, std::ostream& messages,
                        const GameSession::BestRunWriter& writeBestRun) {
    session_.afterUpdate(events, messages, writeBestRun);
    if (state_.gameWon && state_.winTime == 0.0f)
        if (const auto win = session_.win()) state_.winTime = static_cast<float>(win->seconds);
}

void World::step(const InputRecord& recorded, GameEvents& events) {
    // The game's frame without its pictures: the record taken, (4) the
    // player moves, (6) the rules, (7) the physics step, (9) the session.
    realSeconds_ += recorded.deltaTime;
    sampleClock(realSeconds_);
    InputRecord record = recorded;
    takeRecord(record, events, true);
    if (moves()) move(record, events);
    applyRules(events);
    stepPhysics(record.deltaTime);
    std::ostringstream quiet; // the win's lines are the game's to print
    afterUpdate(events, quiet);
}

} // namespace vantreval
