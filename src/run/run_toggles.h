#pragma once
// What a run's records switch besides its walk: the boost and the walking
// flags (they change how the run moves), and the picture's toggles and test
// figures (they change only what the game shows). Each run keeps its own, so
// a second run beside the game's (the ghost, the check) touches nothing of it.
namespace vantreval {

struct RunToggles {
    bool boostMode = false;
    bool isWalking = false;
    bool isIdle = true;
    bool wireframe = false;
    bool backfaceCulling = false;
    bool drawNormals = false;
    bool drawTexcoords = false;
    bool gammaCorrection = false;
    bool hdrEnabled = true;
    bool bloomEnabled = true;
    bool showHud = true;
    bool pbrPreview = false;
    float exposure = 0.5f;
    int health = 100;
};

} // namespace vantreval
