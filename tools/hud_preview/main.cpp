// Renders the HUD and the screen messages over a plain background into PNG
// files, through the game's own Hud and text renderer: `hud_preview [output
// dir] [WIDTHxHEIGHT]` (default: hud_preview/ in the working directory, full
// HD) writes hud.png (the HUD alone), hint.png and won.png (the two messages
// where the game puts them, under the HUD; won.png with a sample run's split
// times under "You Won!" and the goal's split above the HUD's time). Hidden window; needs a display
// (see docs/rendering.md).
#include "app/game/scene_content.h"
#include "run/split_times.h"
#include "framework/asset_locator.h"
#include "hud/hud.h"
#include "hud/overlay_panels.h"
#include "offscreen/framebuffer_png.h"
#include "offscreen/hidden_window.h"
#include "render/image_texture.h"
#include "render/shader.h"
#include "render/text_layout.h"
#include "render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

int previewWidth = 1920;
int previewHeight = 1080;

bool writeBackBuffer(const std::filesystem::path& path) {
    const bool written = offscreen::writeFramebufferPng(path, previewWidth, previewHeight);
    if (!written) std::cerr << "hud_preview: cannot write " << path << std::endl;
    return written;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantreval;
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "hud_preview";
    std::filesystem::create_directories(outDir);
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &previewWidth, &previewHeight) != 2) {
        std::cerr << "hud_preview: size is WIDTHxHEIGHT, for example 1280x720" << std::endl;
        return 1;
    }
    const offscreen::HiddenWindow window(
        {.width = previewWidth, .height = previewHeight, .title = "Vantreval HUD"});
    if (!window.ok()) {
        std::cerr << "hud_preview: no OpenGL 4.3 window (is DISPLAY set?)" << std::endl;
        return 1;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, previewWidth, previewHeight);
    if (!loadFont()) return 1;
    const auto font =
        std::make_shared<Shader>("assets/shaders/font.vert", "assets/shaders/font.frag");
    font->use();
    font->setUniform("projection", glm::ortho(0.0f, float(previewWidth), 0.0f, float(previewHeight),
                                              -1.0f, 1.0f));
    const GLuint portrait = loadTexture(findTextureFile("assets/uiPictures/portrait.png"));
    const GLuint key = loadTexture(findTextureFile("assets/uiPictures/key.png"));

    Hud hud;
    hud.initialise(window.window());
    // The time window sizes itself on its first frame and shows from the second.
    std::optional<SplitLine> splitShown;
    auto frame = [&](const std::function<void()>& scene) {
        glClearColor(0.30f, 0.45f, 0.60f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hud.draw(3, previewWidth, previewHeight, 62, portrait, key, 60.0f);
        if (splitShown)
            drawSplitLine(splitShown->text, scene::splitColour(splitShown->lead), previewWidth,
                          previewHeight);
        scene();
        hud.render();
    };
    const auto nothing = [] {};
    const auto message = [&](const scene::ScreenText& text) {
        const TextPlacement at =
            fitTextToWindow({text.x, text.y, text.scale}, measureText(glyphs, text.text),
                            previewWidth, previewHeight);
        renderText(font, std::string(text.text), at.x, at.y, at.scale, text.color);
    };
    const auto hint = [&] { message(scene::hintText(previewWidth, previewHeight)); };
    // A sample run against a best run: ahead at some splits, behind at others.
    SplitTimes splits({31.2f, 58.9f, 95.0f, 121.4f, 121.4f, 160.3f});
    const double runSplits[] = {29.85, 61.02, 93.4, 118.77, 118.77, 157.61};
    const GameEventKind kinds[] = {GameEventKind::keyPickedUp,    GameEventKind::keyPickedUp,
                                   GameEventKind::keyPickedUp,    GameEventKind::keyPickedUp,
                                   GameEventKind::bridgeAppeared, GameEventKind::won};
    for (int i = 0; i < splitCount; ++i) {
        GameEvent event;
        event.kind = kinds[i];
        event.gameSeconds = runSplits[i];
        event.keysCounted = i < level::keysToWin ? i + 1 : level::keysToWin;
        splits.take({event});
    }
    const auto won = [&] {
        message(scene::winText(previewWidth, previewHeight));
        std::vector<scene::OwnedScreenText> lines =
            scene::winFigures(previewWidth, previewHeight,
                              static_cast<float>(runSplits[splitCount - 1]), 160.3f, true, 4.0f);
        for (scene::OwnedScreenText& line :
             scene::winSplitLines(previewWidth, previewHeight, splits.wonLines()))
            lines.push_back(std::move(line));
        for (const scene::OwnedScreenText& line : lines) {
            const TextPlacement at =
                fitTextToWindow({line.x, line.y, line.scale}, measureText(glyphs, line.text),
                                previewWidth, previewHeight);
            renderText(font, line.text, at.x, at.y, at.scale, line.color);
        }
    };
    frame(nothing);
    frame(nothing);
    bool ok = writeBackBuffer(outDir / "hud.png");
    frame(hint);
    ok = writeBackBuffer(outDir / "hint.png") && ok;
    // The split line, like the time, sizes itself on its first frame.
    splitShown = splits.shown(runSplits[splitCount - 1]);
    frame(won);
    frame(won);
    ok = writeBackBuffer(outDir / "won.png") && ok;

    hud.shutdown();
    return ok ? 0 : 1;
}
