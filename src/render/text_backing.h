#pragma once
// A dark band behind screen text, so that lines over a bright picture (the
// lava's glow behind the won screen's splits) stay readable.
#include "render/shader.h"

#include <memory>

namespace vantreval {

// Fills the box (window pixels, origin bottom left) with black at `opacity`
// through the font program, as screen text is drawn: over the picture, and
// covering the bloom behind it. The caller has set "projection".
void renderTextBacking(const std::shared_ptr<Shader>& fontShader, float left, float bottom,
                       float right, float top, float opacity);

} // namespace vantreval
