#pragma once
// The floor of the frame's passes on this machine: the same targets at the
// same sizes with trivial shaders and nothing else. The shadow map is only
// cleared, the blur passes and the composite copy a texture. What a frame
// costs above this is the game's own shaders and objects.
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "support/temp_tree.h"

#include <memory>

namespace vantreval::testing {

class PassFloor {
public:
    // Needs a current context; creates its targets and its copy program.
    PassFloor(const RenderQuality& quality, int windowWidth, int windowHeight);
    PassFloor(const PassFloor&) = delete;
    PassFloor& operator=(const PassFloor&) = delete;

    // One frame of the passes into the window (no swap, no finish).
    void renderFrame();

private:
    TempTree tree_;
    std::unique_ptr<Shader> copy_;
    RenderTargets targets_;
    int bloomPasses_;
};

} // namespace vantreval::testing
