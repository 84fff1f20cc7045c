#include "app/main_loop.h"

#include "app/game/game.h"
#include "app/shell_services.h"
#include "framework/crash_handler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

namespace vantreval {
namespace {

// Seconds between the frames of a paused game that nothing wakes.
constexpr double pausedFramePeriod = 0.1;

// Input is taken where the events arrive, right after each poll (and once
// before the first frame), so Escape ends the loop after the frame it came in.
void takeInput(ShellServices& shell, Game& game, FrameSource& source) {
    if (game.takeInput(source)) glfwSetWindowShouldClose(shell.window(), GLFW_TRUE);
    shell.afterInput(game, source);
}

// Minimised, or a framebuffer of no size: nothing to draw into.
bool nothingToDraw(GLFWwindow* window) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return width <= 0 || height <= 0 || glfwGetWindowAttrib(window, GLFW_ICONIFIED);
}

} // namespace

void runMainLoop(ShellServices& shell, Game& game, FrameSource& source, const GameHooks& hooks,
                 bool crashAfterFirstFrame) {
    GLFWwindow* window = shell.window();
    takeInput(shell, game, source);
    while (!glfwWindowShouldClose(window)) {
        if (nothingToDraw(window)) {
            // Sleep until something happens instead of spinning; the time
            // away is no frame's duration.
            glfwWaitEventsTimeout(0.1);
            game.skipTime(source.now());
            shell.updateSound(game, true);
            continue;
        }
        // A window manager may resize the window whatever it asked for.
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        game.resize(width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.frame();
        shell.updateSound(game, false);
        const bool goOn = !hooks.afterFrame || hooks.afterFrame(game);
        if (game.lastEffects().screenshot) shell.saveScreenshot(game);
        glfwSwapBuffers(window);
        if (crashAfterFirstFrame) crashForTest();
        // Sleep before the poll, so the next frame's input is as fresh as it can be.
        if (const double wait = shell.cap().waitAfterFrame(glfwGetTime()); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        // Paused, nothing in the level moves: the next frame waits for the
        // player (any event) or a tenth of a second for the panels' own
        // changes, so a paused game costs a fraction of one in play. A
        // scripted source's frames never wait.
        if (game.paused() && !hooks.source)
            glfwWaitEventsTimeout(pausedFramePeriod);
        else
            glfwPollEvents();
        if (game.finished() || !goOn) break;
        takeInput(shell, game, source);
    }
}

} // namespace vantreval
