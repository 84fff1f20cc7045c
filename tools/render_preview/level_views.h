#pragma once
// The generated level drawn through the game's passes and programs, from a
// few fixed viewpoints, to judge how the shaders make it look.
#include "render/render_targets.h"
#include "render/shader_programs.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace vantreval {
class Skybox;
}

namespace render_preview {

// Renders each view and hands its file name to `save` while the picture is in
// the window's back buffer. Returns false if any save failed.
bool renderLevelViews(const vantreval::ShaderPrograms& programs,
                      const vantreval::RenderTargets& targets, const vantreval::Skybox& skybox,
                      int bloomPasses, const glm::mat4& projection,
                      const std::function<bool(const std::string&)>& save);

} // namespace render_preview
