// Cost of the player's physics per frame on the generated maze: one
// controller move and one scene step.
#include "fixtures/level_collision.h"
#include "physics/physics_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vantreval {
namespace {

// The maze's meshes as static actors, read straight from the file.
std::unique_ptr<PhysicsScene> mazeScene() {
    auto scene = std::make_unique<PhysicsScene>();
    if (!testing::addModelCollision(*scene, testing::generatedModelPath(scene::mazeModel)))
        return nullptr;
    return scene;
}

// Runs east along the start corridor at boost speed into the wall at its end,
// slides there for a while and comes back: open floor, a wall and a slide.
void BM_ControllerMoveInMaze(benchmark::State& state) {
    auto scene = mazeScene();
    if (!scene) {
        state.SkipWithError("no generated maze; build the assets first");
        return;
    }
    CapsuleControllerDesc desc;
    desc.position = {8, 2, 5};
    CharacterController* controller = scene->createController(desc);
    const float dt = 1.0f / 60.0f;
    float fall = 0.0f;
    long frame = 0;
    double lowest = 1e9;
    for (auto _ : state) {
        float heading = (frame++ / 90) % 2 == 0 ? 1.0f : -1.0f;
        fall -= 9.81f * dt;
        glm::vec3 step(heading * 7.5f * dt, fall * dt, 0.3f * heading * dt);
        CollisionFlags flags = controller->move(step, 0.001f, dt);
        if (flags & CollisionDown) fall = 0.0f;
        lowest = std::min(lowest, controller->position().y);
        benchmark::DoNotOptimize(flags);
    }
    state.counters["lowest_y"] = lowest;
}
BENCHMARK(BM_ControllerMoveInMaze);

void BM_SceneStepInMaze(benchmark::State& state) {
    auto scene = mazeScene();
    if (!scene) {
        state.SkipWithError("no generated maze; build the assets first");
        return;
    }
    CapsuleControllerDesc desc;
    desc.position = {5, 1.51, 5};
    CharacterController* controller = scene->createController(desc);
    controller->move({0.1f, -0.1f, 0}, 0.001f, 1.0f / 60);
    for (auto _ : state) {
        scene->simulate(1.0f / 60);
        benchmark::DoNotOptimize(scene->fetchResults(true));
    }
}
BENCHMARK(BM_SceneStepInMaze);

} // namespace
} // namespace vantreval
