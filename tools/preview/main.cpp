// Renders the generated level headless into PNG files, through the game's own
// model import: `preview [output dir]` (default: preview/ in the working
// directory). Needs a display; see the README for running it under Xvfb.
#include "preview_scene.h"

#include "offscreen/hidden_window.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "preview";
    std::filesystem::create_directories(outDir);
    const offscreen::HiddenWindow window({.title = "Vantreval preview"});
    if (!window.ok()) {
        std::cerr << "preview: " << window.whyNot() << std::endl;
        return 1;
    }
    bool ok = true;
    {
        preview::PreviewScene scene;
        auto out = [&](const char* name) { return (outDir / name).string(); };
        ok = scene.renderMap(out("map.png"), 10.0f) && ok;
        // Inside the maze: down the long corridor along the west wall.
        ok = scene.renderView(out("corridor.png"), {-42.5f, 1.7f, -15.0f}, {-42.5f, 1.4f, -30.0f},
                              960, 540) &&
             ok;
        // The centre: moat, bridge, island, diamond and the statue, from above the start.
        ok = scene.renderView(out("centre.png"), {13.0f, 6.5f, 12.0f}, {0.0f, 0.5f, 0.0f}, 960,
                              540) &&
             ok;
        // The bridge as the player sees it, walking up from the west.
        ok = scene.renderView(out("bridge.png"), {-11.0f, 2.2f, 1.0f}, {0.0f, 1.2f, 0.0f}, 960,
                              540) &&
             ok;
        // The statue by the moat, close up.
        ok = scene.renderView(out("statue.png"), {8.2f, 1.9f, 1.6f}, {11.0f, 1.2f, 0.0f}, 960,
                              540) &&
             ok;
        // A key in its alcove, as the player approaches it.
        ok = scene.renderView(out("key_alcove.png"), {53.5f, 1.8f, -8.0f}, {52.5f, 1.0f, -2.0f},
                              960, 540) &&
             ok;
    }
    return ok ? 0 : 1;
}
