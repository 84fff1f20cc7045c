// One frame of the player's animation: Animator::update on the generated walk
// clip (22 bones), as the frame loop calls it once per frame.
#include "framework/asset_locator.h"
#include "model/animation.h"
#include "model/animator.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

namespace {

void BM_AnimatorUpdateWalk(benchmark::State& state) {
    const std::string path = vantreval::findAssetFile("assets/geometry/adventurer/walk.fbx");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    if (!scene) {
        state.SkipWithError("walk.fbx cannot be read");
        return;
    }
    // The skin's bone table comes from the mesh; without GL we take it from
    // the channels alone, which poses the same nodes.
    vantreval::Model model;
    vantreval::Animation clip(*scene, model);
    vantreval::Animator animator(&clip);
    for (auto _ : state) {
        animator.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(animator.currentTime());
    }
}
BENCHMARK(BM_AnimatorUpdateWalk);

} // namespace
