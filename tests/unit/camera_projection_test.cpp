// The camera's projection at every field of view the player can choose: the
// angle it asks for, today's matrix at the default, and a near plane whose
// corners stay inside the camera's collision probe however wide the view.
#include "app/game/camera_projection.h"
#include "physics/camera_obstruction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantreval {
namespace {

TEST(CameraProjection, TheDefaultIsTheGamesSixtyDegreeMatrix) {
    // Within a few units in the last place: the reference's tangent may be
    // folded at compile time while the game's is taken at run time.
    for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f}) {
        const glm::mat4 game = makeCameraProjection(aspect);
        const glm::mat4 reference = glm::perspective(1.0471976f, aspect, 0.1f, 100.0f);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_FLOAT_EQ(game[column][row], reference[column][row])
                    << "aspect " << aspect << ", [" << column << "][" << row << "]";
    }
}

TEST(CameraProjection, FollowsTheFieldOfViewWithTheNearPlaneInsideTheProbe) {
    for (float degrees = narrowestFieldOfView; degrees <= widestFieldOfView; degrees += 5.0f) {
        SCOPED_TRACE(degrees);
        const glm::mat4 projection = makeCameraProjection(16.0f / 9.0f, degrees);
        // The vertical angle: y is scaled by 1 / tan(fov / 2), x by that over the aspect.
        const float expected = 1.0f / std::tan(glm::radians(degrees) * 0.5f);
        EXPECT_NEAR(projection[1][1], expected, 1e-5f);
        EXPECT_NEAR(projection[0][0], expected / (16.0f / 9.0f), 1e-5f);
        // The near plane read back from the matrix is the one the probe was made for.
        const float near = projection[3][2] / (projection[2][2] - 1.0f);
        EXPECT_NEAR(near, nearPlaneFor(degrees), 1e-5f);
        for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, widestAspect})
            EXPECT_LT(nearPlaneCornerDistance(degrees, aspect, nearPlaneFor(degrees)),
                      CameraObstruction::probeRadius)
                << "aspect " << aspect;
    }
    // Wider than the default with the default's near plane, the corners
    // would reach past the probe and into the walls it keeps away.
    EXPECT_GT(nearPlaneCornerDistance(widestFieldOfView, 16.0f / 9.0f, 0.1f), CameraObstruction::probeRadius);
    EXPECT_EQ(nearPlaneFor(narrowestFieldOfView), 0.1f);
}

} // namespace
} // namespace vantreval
