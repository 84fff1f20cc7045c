#pragma once
// The process-wide state a run moves (the rules' state, the camera, the
// boost and the walking flags): how a run starts from it, and a keeper that
// puts all the globals a record can touch back as they were, so that a
// replay simulated beside the game leaves the game's own run alone.
#include "app/game/game_rules.h"
#include "physics/camera.h"

namespace vantreval {

// Before a run's first record: nothing taken, the camera at its start, no
// boost, standing. Read from nothing else, so every run starts the same.
void resetRunState();

// Every global a record can touch, as it was when taken.
struct RunStateSnapshot {
    static RunStateSnapshot take();
    void restore() const;

    GameState gameState;
    Camera camera;
    bool wireframe, backfaceCulling, drawNormals, drawTexcoords, gammaCorrection, hdrEnabled,
        bloomEnabled, showHud, pbrPreview, boostMode, isWalking, isIdle;
    float exposure;
    int health;
};

class RunStateKeeper {
public:
    RunStateKeeper() : kept_(RunStateSnapshot::take()) {}
    ~RunStateKeeper() { kept_.restore(); }
    RunStateKeeper(const RunStateKeeper&) = delete;
    RunStateKeeper& operator=(const RunStateKeeper&) = delete;

private:
    RunStateSnapshot kept_;
};

} // namespace vantreval
