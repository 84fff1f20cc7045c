#include "app/entry_point.h"

#include "app/comfort_settings.h"
#include "app/frame_cap.h"
#include "app/game/demo/demo_source.h"
#include "app/game/frame_timing.h"
#include "app/game/game.h"
#include "app/gamepad_source.h"
#include "app/glfw_input.h"
#include "app/pad/pad_device.h"
#include "app/renderer_probe.h"
#include "app/startup_settings.h"
#include "framework/command_line.h"
#include "framework/debug_output.h"
#include "framework/settings_file.h"
#include "framework/startup_check/framework.h"
#include "render/render_toggles.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace vantreval {
namespace {

const char* const windowTitle = "Vantreval";

void glfwErrorCallback(int code, const char* description) {
    std::cout << "GLFW error " << code << ": " << description << std::endl;
}

// Fatal start-up failure: the message, then one character from the console.
int failStartup(const std::string& message) {
    std::cout << "ERROR: " << message << std::endl;
    (void)std::getchar();
    return 1;
}

void setInitialGlState(const RendererSettings& renderer) {
    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (renderer.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (backfaceCulling) glEnable(GL_CULL_FACE);
    if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

ScreenSize primaryScreenSize() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? ScreenSize{mode->width, mode->height} : ScreenSize{};
}

GLFWwindow* createWindow(const WindowSettings& window, bool hidden, int samples) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, window.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    if (hidden) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWmonitor* monitor = window.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    return glfwCreateWindow(window.width, window.height, windowTitle, monitor, nullptr);
}

// Input is taken where the events arrive, right after each poll (and once
// before the first frame), so Escape ends the loop after the frame it came in.
void takeInput(GLFWwindow* window, Game& game, FrameSource& source) {
    if (game.takeInput(source)) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void runMainLoop(GLFWwindow* window, Game& game, FrameSource& source, const GameHooks& hooks,
                 const PacingSettings& pacing) {
    FrameCap cap(pacing.maxFps);
    takeInput(window, game, source);
    while (!glfwWindowShouldClose(window)) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.frame(source);
        const bool goOn = !hooks.afterFrame || hooks.afterFrame(game);
        glfwSwapBuffers(window);
        // Sleep before the poll, so the next frame's input is as fresh as it can be.
        if (const double wait = cap.waitAfterFrame(glfwGetTime()); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        glfwPollEvents();
        if (game.finished() || !goOn) break;
        takeInput(window, game, source);
    }
}

// The demo steers through `player`'s clock and presses; without its route the
// game starts as usual.
std::unique_ptr<DemoSource> startDemo(FrameSource& player, const Game& game) {
    std::optional<DemoRoute> route = loadDemoRoute(std::cout);
    if (!route) return nullptr;
    return std::make_unique<DemoSource>(
        player, std::move(*route), [&game] { return game.playerPosition(); }, std::cout);
}

} // namespace

int runGame(int argc, char** argv, const GameHooks& hooks) {
    const CommandLineOptions options = parseCommandLine(argc, argv);
    if (options.help) {
        std::cout << commandLineHelp() << std::flush;
        return 0;
    }

    // The three settings objects live until shutdown; the camera file is parsed
    // for its warning but its keys are not used (the camera's values are fixed).
    std::optional<SettingsFile> windowFile(std::in_place, windowSettingsPath);
    WindowSettings windowSettings = readWindowSettings(*windowFile);
    if (hooks.adjustWindow) hooks.adjustWindow(windowSettings);
    const PacingSettings pacing = readPacingSettings(*windowFile, std::cout);
    const ControlSettings controls = readControlSettings(*windowFile, std::cout);
    std::optional<SettingsFile> cameraFile(std::in_place, cameraSettingsPath(options));
    std::optional<SettingsFile> rendererFile(std::in_place, rendererSettingsPath);
    const RendererSettings rendererSettings = readRendererSettings(*rendererFile);
    wireframe = rendererSettings.wireframe;
    backfaceCulling = rendererSettings.backfaceCulling;
    drawNormals = rendererSettings.normals;
    drawTexcoords = rendererSettings.texcoords;

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit()) {
        glfwTerminate();
        return failStartup("Failed to init GLFW");
    }
    std::cout << "GLFW was initialized." << std::endl;
    loadGamepadMappings({}, std::cout);
    watchGamepads();
    windowSettings = checkWindowSettings(windowSettings, primaryScreenSize(), std::cout);
    const float aspect =
        static_cast<float>(windowSettings.width) / static_cast<float>(windowSettings.height);
    const glm::mat4 cameraProjection = makeCameraProjection(aspect);

    // The profile decides the window's multisampling, so it is chosen first.
    RenderQuality quality = qualityBeforeWindow(*rendererFile, hooks.profile, std::cout);
    GLFWwindow* window = createWindow(windowSettings, hooks.hiddenWindow, quality.samples);
    if (!window) {
        glfwTerminate();
        return failStartup("Failed to create window");
    }
    glfwMakeContextCurrent(window);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    if (pacing.vsync) glfwSwapInterval(*pacing.vsync ? 1 : 0);

    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        glfwTerminate();
        return failStartup(std::string("Failed to init GLEW: ") +
                           reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    }
    std::cout << "GLEW was initialized." << std::endl;

    installDebugOutput();

    if (!initFramework()) {
        glfwTerminate();
        return failStartup("Failed to init framework");
    }
    std::cout << "Framework was initialized." << std::endl;

    GlfwFrameSource glfwSource(window);
    registerInputCallbacks(window, glfwSource);
    glfwSource.setControls(controls);
    PadDevice gamepad(readGamepad, controls.stick);
    glfwSource.addDevice(gamepad);
    setInitialGlState(rendererSettings);

    frameTiming = FrameTiming{};
    frameTiming.historyLength =
        static_cast<std::size_t>(3 * std::max(windowSettings.refreshRate, 1));

    FrameSource& playerSource = hooks.source ? *hooks.source : glfwSource;
    Game game;
    const std::unique_ptr<DemoSource> demo = options.demo ? startDemo(playerSource, game) : nullptr;
    FrameSource& source = demo ? static_cast<FrameSource&>(*demo) : playerSource;
    const GameWindow gameWindow{window, windowSettings.width, windowSettings.height,
                                cameraProjection};
    quality = readRenderQuality(*rendererFile, maxTextureSize(), std::cout, quality);
    if (hooks.adjustQuality) hooks.adjustQuality(quality);
    game.setProfiler(hooks.profiler);
    if (game.start(gameWindow, quality, source) == Game::StartResult::fontFailed) {
        rendererFile.reset();
        cameraFile.reset();
        windowFile.reset();
        return -1;
    }

    if (!glfwWindowShouldClose(window)) runMainLoop(window, game, source, hooks, pacing);

    game.release();
    destroyFramework();
    glfwTerminate();
    frameTiming.frameTimes.clear();
    rendererFile.reset();
    cameraFile.reset();
    windowFile.reset();
    return 0;
}

} // namespace vantreval
