#pragma once
// The mixer's vocabulary: groups with their own volume, and the listener.
#include <glm/glm.hpp>

namespace vantreval::audio {

// Each group has its own volume setting; ambience and music go down in a pause.
enum class Group { effects, ambience, music };

// The ears: at the camera, looking where it looks.
struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// What the window and the game say about being heard.
struct HearingState {
    bool paused = false;    // effects hold, ambience and music duck
    bool minimised = false; // silent
    bool focused = true;    // in the background: the unfocused volume
};

} // namespace vantreval::audio
