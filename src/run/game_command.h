#pragma once
// The one-shot requests a player can make in a frame: a key press, a button.
// Which key or pad button asks for each is data: the key table (app/keys).

namespace vantreval {

// Recorded runs store a command by its number: new ones go last.
enum class GameCommand {
    toggleWireframe,
    toggleCulling,
    toggleBoost,
    toggleNormals,
    toggleTexcoords,
    toggleGamma,
    toggleHdr,
    toggleBloom,
    toggleHud,
    togglePbrPreview,
    exposureUp,
    exposureDown,
    healthDown, // on press and on release
    healthUp,   // on press and on release
    quit,
    togglePause,
    focusLost,     // the window lost the focus it had: pauses
    focusRegained, // and got it back: resumes a pause the loss made
    showControls,
    openOptions, // also the pause panel's Options button
    toggleFullscreen,
    screenshot,
    toggleMute,
    toggleGhost, // the best run's ghost shown or not
    // The options switched the camera's keeping out of walls in play: it
    // steers the walk, so the run's records carry it.
    cameraCollisionOn,
    cameraCollisionOff,
    // The Mazes page, over the pause panel (in play it pauses); and, once
    // won, the same maze once more from its start. Neither is the run's:
    // recordings never keep them.
    openMazes,
    playMazeAgain,
};

} // namespace vantreval
