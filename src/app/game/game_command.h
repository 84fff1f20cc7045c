#pragma once
// The one-shot requests a player can make in a frame: a key press, a button.

namespace vantreval {

// Recorded runs store a command by its number: new ones go last.
enum class GameCommand {
    toggleWireframe,  // F1
    toggleCulling,    // F2
    toggleBoost,      // F6
    toggleNormals,    // N
    toggleTexcoords,  // T
    toggleGamma,      // G
    toggleHdr,        // R
    toggleBloom,      // B
    toggleHud,        // H
    togglePbrPreview, // P
    exposureUp,       // Up
    exposureDown,     // Down
    healthDown,       // J, on press and on release
    healthUp,         // K, on press and on release
    quit,             // Escape
    togglePause,      // F3 or Pause, the pad's Start
    focusLost,        // the window lost the focus it had: pauses
    focusRegained,    // and got it back: resumes a pause the loss made
    showControls,     // F4, the pad's Back
    openOptions,      // F10, or the pause panel's Options
    toggleFullscreen, // F11, Alt+Enter
    screenshot,       // F12
    toggleMute,       // M
    toggleGhost,      // F7: the best run's ghost shown or not
    // The options switched the camera's keeping out of walls in play: it
    // steers the walk, so the run's records carry it.
    cameraCollisionOn,
    cameraCollisionOff,
};

} // namespace vantreval
