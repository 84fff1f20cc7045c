/*
 * Moves the player and camera by one frame's record and turns the player's motion into events.
 * start must come before move, which uses the stored player and camera pointers unchecked; those
 * objects and the scene are owned elsewhere and must outlive their use here. The view direction
 * left by one move steers the next, so the player walks along the view of the frame before.
 */
#include "run/level_motion.h"

#include "physics/camera.h"
#include "physics/physics_scene.h"

namespace vantreval {
namespace {

void emit(GameEvents& events, GameEventKind kind, const glm::vec3& where, double gameSeconds,
          int keysCounted) {
    GameEvent event;
    event.kind = kind;
    event.gameSeconds = gameSeconds;
    event.where = where;
    event.keysCounted = keysCounted;
    event.ground = groundAt(where);
    events.push_back(event);
}

} // namespace

void LevelMotion::start(PlayerCharacter& player, PhysicsScene* scene, Camera& camera,
                        bool cameraCollision) {
    player_ = &player;
    scene_ = scene;
    camera_ = &camera;
    cameraCollision_ = cameraCollision;
    cameraObstruction_.reset();
    footsteps_ = {};
    inTheMoat_ = false;
    // The first move already steers by a view direction, so one is worked out here before any move
    // has placed the camera.
    cameraView_ = camera.updateView(camera.distance, camera.pitch, camera.yaw, player);
    viewDirection_ = Camera::viewDirection(cameraView_);
}

void LevelMotion::take(const InputRecord& record) {
    for (const GameCommand command : record.commands) {
        if (command == GameCommand::cameraCollisionOn) cameraCollision_ = true;
        if (command == GameCommand::cameraCollisionOff) cameraCollision_ = false;
    }
}

void LevelMotion::move(const InputRecord& record, bool boost, double gameSeconds,
                       int keysCounted, GameEvents& events) {
    const PlayerMotion motion =
        player_->update({record.move, record.jump}, record.deltaTime, viewDirection_, boost);
    emitPlayerEvents(motion, gameSeconds, keysCounted, events);
    // Runs after the player's update, so the camera follows the new position. A null obstruction
    // stands for collision switched off.
    cameraView_ =
        placeCamera(*camera_, player_->position(), cameraCollision_ ? &cameraObstruction_ : nullptr,
                    scene_, record.deltaTime);
    viewDirection_ = Camera::viewDirection(cameraView_);
}

void LevelMotion::stepPhysics(float deltaTime) const {
    if (scene_) {
        scene_->simulate(deltaTime);
        scene_->fetchResults(true);
    }
}

void LevelMotion::emitPlayerEvents(const PlayerMotion& motion, double gameSeconds,
                                   int keysCounted, GameEvents& events) {
    const auto emit = [&](GameEvents& list, GameEventKind kind, const glm::vec3& at, double when) {
        vantreval::emit(list, kind, at, when, keysCounted);
    };
    const glm::vec3 where = player_->position();
    // Handled before the moat check below, so that a later fall is reported again. The position
    // read above is already the one after the update.
    if (motion.respawned) {
        inTheMoat_ = false;
        footsteps_.stop();
        emit(events, GameEventKind::respawned, where, gameSeconds);
    }
    if (motion.jumped) emit(events, GameEventKind::jump, where, gameSeconds);
    if (motion.landed) {
        emit(events, GameEventKind::landing, where, gameSeconds);
        // back() is the landing just pushed, so no other event may be emitted between these two
        // lines.
        events.back().speed = motion.landingSpeed;
    }
    if (motion.groundDistance > 0.0f) {
        for (int steps = footsteps_.walk(motion.groundDistance); steps > 0; --steps)
            emit(events, GameEventKind::footstep, where, gameSeconds);
    } else {
        footsteps_.stop();
    }
    // The flag gives one event per fall, however many frames the player spends below the floors.
    if (!inTheMoat_ && where.y < level::belowTheFloors) {
        inTheMoat_ = true;
        emit(events, GameEventKind::fellIntoLava, where, gameSeconds);
    }
}

} // namespace vantreval
