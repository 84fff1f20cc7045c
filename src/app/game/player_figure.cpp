/*
 * Stores the placement in `face` and hands it to the shader in `draw`, so `face` comes first in a
 * frame.
 */
#include "app/game/player_figure.h"

#include "physics/player_character.h"
#include "render/shader.h"

namespace vantreval {

void PlayerFigure::face(const glm::vec3& at, const glm::vec3& viewDirection) {
    modelMatrix = characterModelMatrix(at, viewDirection);
}

void PlayerFigure::draw(Shader& shader) const {
    shader.setUniform("modelMatrix", modelMatrix);
    model.draw(shader);
}

} // namespace vantreval
