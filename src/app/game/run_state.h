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

class RunStateKeeper {
public:
    RunStateKeeper();
    ~RunStateKeeper();
    RunStateKeeper(const RunStateKeeper&) = delete;
    RunStateKeeper& operator=(const RunStateKeeper&) = delete;

private:
    GameState gameState_;
    Camera camera_;
    bool wireframe_, backfaceCulling_, drawNormals_, drawTexcoords_, gammaCorrection_, hdrEnabled_,
        bloomEnabled_, showHud_, pbrPreview_, boostMode_, isWalking_, isIdle_;
    float exposure_;
    int health_;
};

} // namespace vantreval
