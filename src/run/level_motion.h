#pragma once
// The part of a frame that moves the run: the player walks, jumps and falls
// as the record asks, the camera follows, and what happened is listed. No
// window and no GL, so the game and the replay check run the same code.
#include "run/footsteps.h"
#include "run/game_events.h"
#include "run/input_record.h"
#include "physics/camera_obstruction.h"
#include "physics/player_character.h"

#include <glm/glm.hpp>

namespace vantreval {

class Camera;
class PhysicsScene;

class LevelMotion {
public:
    // A new run: `player` stands at its start in `scene`, `camera` (the
    // run's own) at its starting view. `cameraCollision` keeps the camera out
    // of the walls, which changes the view the player walks along.
    void start(PlayerCharacter& player, PhysicsScene* scene, Camera& camera, bool cameraCollision);

    // Step 4 of the frame: the player moves by `record` (with the boost when
    // `boost`), its footsteps, jumps, landings and falls go to `events` at
    // game time `gameSeconds` (with the keys counted so far), the camera follows.
    void move(const InputRecord& record, bool boost, double gameSeconds, int keysCounted,
              GameEvents& events);

    // Step 7: the physics scene by the frame's time step.
    void stepPhysics(float deltaTime) const;

    // The record's switches of the camera's keeping out of walls, from this
    // frame's move on.
    void take(const InputRecord& record);

    const glm::mat4& cameraView() const { return cameraView_; }
    const glm::vec3& viewDirection() const { return viewDirection_; }
    bool cameraCollision() const { return cameraCollision_; }

private:
    void emitPlayerEvents(const PlayerMotion& motion, double gameSeconds, int keysCounted,
                          GameEvents& events);

    PlayerCharacter* player_ = nullptr;
    Camera* camera_ = nullptr;
    PhysicsScene* scene_ = nullptr;
    bool cameraCollision_ = false;
    CameraObstruction cameraObstruction_;
    glm::mat4 cameraView_{1.0f};
    glm::vec3 viewDirection_{0.0f, 0.0f, -1.0f};
    FootstepPacer footsteps_;
    bool inTheMoat_ = false;
};

} // namespace vantreval
