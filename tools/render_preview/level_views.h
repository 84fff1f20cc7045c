#pragma once
// The generated level drawn through the game's passes and programs: a map
// from above and a few fixed viewpoints, to judge how the level is laid out
// and how the shaders make it look.
#include "render/render_targets.h"
#include "render/shader_programs.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace vantreval {
class Skybox;
}

namespace render_preview {

// Renders level_map.png (from straight above, north (-z) up, with the start
// green, the keys yellow with their pick-up zones orange and the goal red)
// and each view, handing the file name to `save` while the picture is in the
// window's back buffer. `aspect` is the window's. Returns false if any save failed.
bool renderLevelViews(const vantreval::ShaderPrograms& programs,
                      const vantreval::RenderTargets& targets, const vantreval::Skybox& skybox,
                      int bloomPasses, float aspect,
                      const std::function<bool(const std::string&)>& save);

} // namespace render_preview
