#pragma once
// One run of one level, as one value: the level's plan, its physics scene
// with the player's body, the run's camera, the rules' state, the toggles the
// records switch, the walk and the session (clock, pause, win). The game's
// frame calls its steps between its draws; the window-less replay check and
// the best run's ghost step worlds of their own beside it, and none of them
// touches another's state. A new level is a new World.
#include "run/game_events.h"
#include "run/game_rules.h"
#include "run/game_session.h"
#include "run/headless_level.h"
#include "run/input_record.h"
#include "run/level_motion.h"
#include "run/run_toggles.h"
#include "level/level_plan.h"
#include "physics/camera.h"

#include <iosfwd>
#include <memory>

namespace vantreval {

class World {
public:
    // A run from its first frame on `plan`, in `level` (its scene, with the
    // player's capsule at the plan's start). `toggles` are the picture's
    // start values; `cameraCollision` keeps the camera out of the walls.
    World(std::shared_ptr<const level::LevelPlan> plan, HeadlessLevel level, bool cameraCollision,
          const RunToggles& toggles = {}, GameSession session = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The clock read once for the frame.
    void sampleClock(double now) { session_.sampleClock(now); }
    void skipTime(double now) { session_.skipTime(now); }

    // Takes the frame's record: the session (pause, the demo's mark, the
    // record's time step), then the toggles and the camera, then the walk's
    // switches. What happened goes to `events`.
    InputEffects takeRecord(InputRecord& record, GameEvents& events, bool replayed);
    // Step 4, unless won or paused: the player moves, the camera follows.
    void move(const InputRecord& record, GameEvents& events);
    bool moves() const { return !state_.gameWon && !session_.paused(); }
    // Step 6: the rules at the player's place.
    void applyRules(GameEvents& events);
    // Step 7: the physics scene by the frame's time step.
    void stepPhysics(float deltaTime) { motion_.stepPhysics(deltaTime); }
    // Step 9: what happened takes effect in the session (the win's time, the
    // best time through `writeBestRun`), and the win's time in the state.
    void afterUpdate(const GameEvents& events, std::ostream& messages,
                     const GameSession::BestRunWriter& writeBestRun = {});

    // All of a frame without its pictures, by a recorded record that carries
    // its own time step: the window-less check's and the ghost's frame.
    void step(const InputRecord& record, GameEvents& events);

    const level::LevelPlan& plan() const { return *plan_; }
    const std::shared_ptr<const level::LevelPlan>& sharedPlan() const { return plan_; }
    const GameState& state() const { return state_; }
    const Camera& camera() const { return camera_; }
    const RunToggles& toggles() const { return toggles_; }
    const GameSession& session() const { return session_; }
    GameSession& session() { return session_; }
    const LevelMotion& motion() const { return motion_; }
    const PlayerCharacter& player() const { return *level_.player; }
    PhysicsScene& scene() { return *level_.scene; }
    glm::vec3 playerPosition() const { return level_.player->position(); }
    glm::vec3 playerVelocity() const { return level_.player->velocity; }

private:
    std::shared_ptr<const level::LevelPlan> plan_;
    HeadlessLevel level_;
    Camera camera_;
    GameState state_;
    RunToggles toggles_;
    LevelMotion motion_;
    GameSession session_;
    double realSeconds_ = 0.0; // the recorded time steps summed, for step()
};

} // namespace vantreval
