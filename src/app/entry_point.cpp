#include "app/entry_point.h"

#include "app/comfort_settings.h"
#include "app/control_names.h"
#include "app/frame_cap.h"
#include "app/game/demo/demo_source.h"
#include "app/game/game.h"
#include "app/game/game_rules.h"
#include "app/gamepad_source.h"
#include "app/glfw_input.h"
#include "app/pad/pad_device.h"
#include "app/renderer_probe.h"
#include "app/startup_settings.h"
#include "app/window_mode.h"
#include "framework/command_line.h"
#include "framework/crash_handler.h"
#include "framework/crash_report.h"
#include "framework/debug_output.h"
#include "framework/settings_file.h"
#include "framework/startup_check/framework.h"
#include "framework/user_directories.h"
#include "render/framebuffer_readback.h"
#include "render/render_toggles.h"
#include "render/screenshot_file.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// What the shell does for the game between frames: the cursor, full screen.
struct Shell {
    GLFWwindow* window;
    GlfwFrameSource& devices;
    WindowMode windowMode;
    bool cursorCaptured = true;
    bool crashAfterFirstFrame = false; // the crash report's test
};

// Input is taken where the events arrive, right after each poll (and once
// before the first frame), so Escape ends the loop after the frame it came in.
void takeInput(Shell& shell, Game& game, FrameSource& source) {
    if (game.takeInput(source)) glfwSetWindowShouldClose(shell.window, GLFW_TRUE);
    // Paused, the cursor is the player's; captured again, its first motion
    // is not a turn.
    if (game.paused() == shell.cursorCaptured) {
        shell.cursorCaptured = !game.paused();
        glfwSetInputMode(shell.window, GLFW_CURSOR,
                         shell.cursorCaptured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
        shell.devices.events().recapture();
    }
    if (game.lastEffects().toggleFullscreen) shell.windowMode.toggleFullscreen(shell.window);
}

// Minimised, or a framebuffer of no size: nothing to draw into.
bool nothingToDraw(GLFWwindow* window) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return width <= 0 || height <= 0 || glfwGetWindowAttrib(window, GLFW_ICONIFIED);
}

// The final picture, HUD included, from the back buffer before the swap.
void saveScreenshot(GLFWwindow* window, Game& game) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path data = dataDirectory();
    if (data.empty()) {
        std::cout << "Screenshot not saved: there is no home directory for the player's files"
                  << std::endl;
        return;
    }
    const auto path =
        writeScreenshot(data, local, width, height, readRgbPixels(width, height), std::cout);
    if (!path) return;
    std::cout << "Saved " << path->string() << std::endl;
    game.showNotice("Saved " + path->string(), 2.0f);
}

void runMainLoop(Shell& shell, Game& game, FrameSource& source, const GameHooks& hooks,
                 const PacingSettings& pacing) {
    GLFWwindow* window = shell.window;
    FrameCap cap(pacing.maxFps);
    takeInput(shell, game, source);
    while (!glfwWindowShouldClose(window)) {
        if (nothingToDraw(window)) {
            // Sleep until something happens instead of spinning; the time
            // away is no frame's duration.
            glfwWaitEventsTimeout(0.1);
            game.skipTime(source.now());
            continue;
        }
        // A window manager may resize the window whatever it asked for.
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        game.resize(width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.frame();
        const bool goOn = !hooks.afterFrame || hooks.afterFrame(game);
        if (game.lastEffects().screenshot) saveScreenshot(window, game);
        glfwSwapBuffers(window);
        if (shell.crashAfterFirstFrame) crashForTest();
        // Sleep before the poll, so the next frame's input is as fresh as it can be.
        if (const double wait = cap.waitAfterFrame(glfwGetTime()); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        glfwPollEvents();
        if (game.finished() || !goOn) break;
        takeInput(shell, game, source);
    }
}

// The demo steers through `player`'s clock and presses; without its route the
// game starts as usual.
std::unique_ptr<DemoSource> startDemo(FrameSource& player, const Game& game) {
    std::optional<DemoRoute> route = loadDemoRoute(std::cout);
    if (!route) return nullptr;
    return std::make_unique<DemoSource>(
        player, std::move(*route), [&game] { return game.playerPosition(); }, std::cout,
        [] { return gameState.gameWon; });
}

} // namespace

int runGame(int argc, char** argv, const GameHooks& hooks) {
    const CommandLineOptions options = parseCommandLine(argc, argv);
    if (options.help) {
        std::cout << commandLineHelp() << std::flush;
        return 0;
    }
    tellAboutLastCrash(stateDirectory(), std::cout);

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
    for (const SettingsFile* file : {&*windowFile, &*cameraFile, &*rendererFile})
        for (const std::filesystem::path& path : file->files())
            noteSettingsFileForCrashReport(path);
    applyStartToggles({rendererSettings.wireframe, rendererSettings.backfaceCulling,
                       rendererSettings.normals, rendererSettings.texcoords});

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit()) {
        glfwTerminate();
        return failStartup("Failed to init GLFW");
    }
    std::cout << "GLFW was initialized." << std::endl;
    loadGamepadMappings(processEnvironment(), std::cout);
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
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        noteRendererForCrashReport(reinterpret_cast<const char*>(renderer));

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

    FrameSource& playerSource = hooks.source ? *hooks.source : glfwSource;
    Game game;
    game.setFrameRateHistory(static_cast<std::size_t>(3 * std::max(windowSettings.refreshRate, 1)));
    const std::unique_ptr<DemoSource> demo = options.demo ? startDemo(playerSource, game) : nullptr;
    FrameSource& source = demo ? static_cast<FrameSource&>(*demo) : playerSource;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    const GameWindow gameWindow{window, windowSettings.width, windowSettings.height,
                                cameraProjection, mode ? mode->refreshRate : 0};
    quality = readRenderQuality(*rendererFile, maxTextureSize(), std::cout, quality);
    if (hooks.adjustQuality) hooks.adjustQuality(quality);
    game.setProfiler(hooks.profiler);
    game.setCameraCollision(readCameraCollision(*windowFile, std::cout));
    // The controls panel lists the pad's controls while a pad is connected.
    const KeyTable& keys = defaultKeyTable();
    game.setControls(controlLines(keys, false));
    gamepad.onPresenceChange(
        [&game, &keys](bool connected) { game.setControls(controlLines(keys, connected)); });
    if (const std::filesystem::path data = dataDirectory(); !hooks.hiddenWindow && !data.empty())
        game.setRecordsDirectory(data);
    if (game.start(gameWindow, quality) == Game::StartResult::fontFailed) {
        rendererFile.reset();
        cameraFile.reset();
        windowFile.reset();
        return -1;
    }

    Shell shell{window, glfwSource, {}};
    shell.crashAfterFirstFrame = options.crashForTest;
    if (!glfwWindowShouldClose(window)) runMainLoop(shell, game, source, hooks, pacing);

    game.release();
    destroyFramework();
    glfwTerminate();
    rendererFile.reset();
    cameraFile.reset();
    windowFile.reset();
    return 0;
}

} // namespace vantreval
