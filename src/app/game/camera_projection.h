#pragma once
// The camera's projection for a window of this aspect: a vertical field of
// view of 60 degrees unless the player widens or narrows it (50 to 100),
// far plane 100. The near plane is 0.1 up to 60 degrees; a wider view brings
// it nearer, so that its corners (up to 21:9 wide) lie no farther from the
// eye than at 60 degrees and the camera's collision probe still covers them.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace vantreval {

inline constexpr float defaultFieldOfView = 60.0f; // degrees, vertical
inline constexpr float narrowestFieldOfView = 50.0f;
inline constexpr float widestFieldOfView = 100.0f;
// The widest window the near plane is made for.
inline constexpr float widestAspect = 21.0f / 9.0f;

// How far the near plane's corners lie from the eye.
float nearPlaneCornerDistance(float fieldOfViewDegrees, float aspect, float nearPlane);
float nearPlaneFor(float fieldOfViewDegrees);
glm::mat4 makeCameraProjection(float aspect, float fieldOfViewDegrees = defaultFieldOfView);

} // namespace vantreval
