#include "app/entry_point.h"

#include "app/comfort_settings.h"
#include "app/control_names.h"
#include "app/frame_cap.h"
#include "app/game/demo/demo_source.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "app/game/shown_toggles.h"
#include "run/game_rules.h"
#include "app/game/game_sound.h"
#include "app/game/replay_check.h"
#include "app/game/replay_source.h"
#include "app/gamepad_source.h"
#include "app/game_bindings.h"
#include "app/language_start.h"
#include "framework/translation.h"
#include "app/glfw_input.h"
#include "app/keys/bound_key_table.h"
#include "app/options_shell.h"
#include "app/pad/pad_device.h"
#include "app/pad_navigation.h"
#include "app/renderer_probe.h"
#include "app/startup_settings.h"
#include "app/window_mode.h"
#include "framework/asset_locator.h"
#include "framework/audio/audio_settings.h"
#include "framework/command_line.h"
#include "framework/crash_handler.h"
#include "framework/crash_report.h"
#include "framework/debug_output.h"
#include "framework/settings_file.h"
#include "framework/startup_check/framework.h"
#include "framework/user_directories.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"
#include "render/framebuffer_readback.h"
#include "render/render_toggles.h"
#include "render/screenshot_file.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <clocale>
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
    PadDevice& pad;
    OptionsShell& options;
    WindowMode windowMode;
    GameSound& sound;
    const KeyTable& keys; // as bound
    FrameCap cap;
    bool cursorCaptured = true;
    double lastSoundSeconds = 0.0; // the game clock's real seconds at the sound's last update
    bool crashAfterFirstFrame = false; // the crash report's test
};

// Once a frame (and while minimised): the ears at the camera, the frame's
// events heard. Minimised, no frame ran: the last frame's events were heard.
// The step is the game clock's real time since the last update, which counts
// the time away too (the frame's own step does not).
void updateSound(Shell& shell, const Game& game, bool minimised) {
    const double now = game.clock().realSeconds;
    GameSound::FrameView view;
    view.camera = listenerFromView(game.cameraView());
    view.player = game.playerPosition();
    view.hearing.paused = game.paused();
    view.hearing.minimised = minimised;
    view.hearing.focused = glfwGetWindowAttrib(shell.window, GLFW_FOCUSED) == GLFW_TRUE;
    view.realDelta = static_cast<float>(now - shell.lastSoundSeconds);
    shell.lastSoundSeconds = now;
    static const GameEvents none;
    shell.sound.frame(minimised ? none : game.events(), view, std::cout);
}

// What the options panel asked for in the last frame, carried out.
void carryOutOptions(Shell& shell, Game& game, FrameSource& source) {
    OptionsTargets targets{shell.window, &shell.devices, &shell.pad,
                           &game,        &shell.cap,     &shell.windowMode, {}};
    targets.padButtons = [] {
        std::optional<std::array<bool, capturedPadButtons>> buttons;
        if (const std::optional<PadState> pad = readGamepad()) buttons = pad->buttons;
        return buttons;
    };
    targets.mixer = &shell.sound.mixer();
    const OptionsRequest request = game.takeOptionsRequest();
    if (!request.empty()) shell.options.handle(request, source.now(), targets);
    shell.options.update(source.now(), targets);
}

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
    if (game.lastEffects().toggleMute) {
        shell.sound.toggleMute();
        game.showNotice(muteNotice(shell.sound.muted(), shell.keys), 1.5f);
    }
    carryOutOptions(shell, game, source);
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
    game.showNotice(trFill("Saved {file}", {{"file", path->string()}}), 2.0f);
}

// Seconds between the frames of a paused game that nothing wakes.
constexpr double pausedFramePeriod = 0.1;

void runMainLoop(Shell& shell, Game& game, FrameSource& source, const GameHooks& hooks) {
    GLFWwindow* window = shell.window;
    FrameCap& cap = shell.cap;
    takeInput(shell, game, source);
    while (!glfwWindowShouldClose(window)) {
        if (nothingToDraw(window)) {
            // Sleep until something happens instead of spinning; the time
            // away is no frame's duration.
            glfwWaitEventsTimeout(0.1);
            game.skipTime(source.now());
            updateSound(shell, game, true);
            continue;
        }
        // A window manager may resize the window whatever it asked for.
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        game.resize(width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.frame();
        updateSound(shell, game, false);
        const bool goOn = !hooks.afterFrame || hooks.afterFrame(game);
        if (game.lastEffects().screenshot) saveScreenshot(window, game);
        glfwSwapBuffers(window);
        if (shell.crashAfterFirstFrame) crashForTest();
        // Sleep before the poll, so the next frame's input is as fresh as it can be.
        if (const double wait = cap.waitAfterFrame(glfwGetTime()); wait > 0.0)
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

// The demo steers through `player`'s clock and presses; without its route the
// game starts as usual.
std::unique_ptr<DemoSource> startDemo(FrameSource& player, const Game& game) {
    // The shipped maze's route is a file; another maze's is planned on its map.
    std::optional<DemoRoute> route =
        game.playsShippedLevel() ? loadDemoRoute(std::cout) : level::planDemoRoute(game.plan());
    if (!route) return nullptr;
    return std::make_unique<DemoSource>(
        player, std::move(*route), [&game] { return game.playerPosition(); }, std::cout,
        [] { return gameState.gameWon; });
}

// The recorded run plays through the devices' clock; Escape still quits.
std::unique_ptr<ReplaySource> startPlayback(Replay replay, FrameSource& devices, const Game& game) {
    std::cout << "Playing a recorded run of " << replay.records.size() << " frames." << std::endl;
    return std::make_unique<ReplaySource>(
        std::move(replay), devices,
        [&game] {
            const auto win = game.session().win();
            return ReplaySource::PlayerState{game.playerPosition(), game.playerVelocity(),
                                             win ? std::optional(win->seconds) : std::nullopt};
        },
        std::cout);
}

} // namespace

int runGame(int argc, char** argv, const GameHooks& hooks) {
    const CommandLineOptions options = parseCommandLine(argc, argv);
    if (options.help) {
        std::cout << commandLineHelp() << std::flush;
        return 0;
    }
    if (options.version) {
        std::cout << "vantreval " << VANTREVAL_VERSION << std::endl;
        return 0;
    }
    if (!options.error.empty()) {
        std::cout << options.error << std::endl;
        return 2;
    }
    // The maze asked for, generated before any window opens.
    const level::MazeChoiceResult maze =
        level::parseMazeChoice(options.maze, options.size, level::utcDate(std::time(nullptr)));
    if (!maze.choice) {
        std::cout << maze.error << std::endl;
        return 2;
    }
    std::shared_ptr<const level::LevelPlan> plan = level::shippedLevelShared();
    if (maze.choice->generated() && options.replayPath.empty() &&
        options.verifyReplayPath.empty()) {
        std::optional<level::GeneratedLevel> generated = level::generateChosenMaze(*maze.choice);
        if (!generated) {
            std::cout << "No maze could be made of " << level::mazeName(*maze.choice) << "."
                      << std::endl;
            return 2;
        }
        std::cout << "Maze: " << level::mazeName(*maze.choice)
                  << "; its runs keep no records yet." << std::endl;
        plan = std::make_shared<const level::LevelPlan>(std::move(generated->plan));
    }
    if (!options.verifyReplayPath.empty())
        return verifyReplayFile(options.verifyReplayPath, std::cout);
    // A replay that cannot be played is refused before any window opens.
    std::optional<Replay> replay;
    if (!options.replayPath.empty()) {
        replay = loadReplayForPlayback(options.replayPath, std::cout);
        if (!replay) return 2;
    }
    const std::string lastCrash = tellAboutLastCrash(stateDirectory(), std::cout);

    // The three settings objects live until shutdown; the camera file is parsed
    // for its warning but its keys are not used (the camera's values are fixed).
    std::optional<SettingsFile> windowFile(std::in_place, windowSettingsPath);
    WindowSettings windowSettings = readWindowSettings(*windowFile);
    startPlayerLanguage(*windowFile, std::cout);
    if (hooks.adjustWindow) hooks.adjustWindow(windowSettings);
    const PacingSettings pacing = readPacingSettings(*windowFile, std::cout);
    const ControlSettings controls = readControlSettings(*windowFile, std::cout);
    const audio::AudioSettings audioSettings = audio::readAudioSettings(*windowFile, std::cout);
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
    // Figures in settings and on screen use '.' whatever the player's locale;
    // GLFW sets only LC_CTYPE, for text input, and nothing here may set more.
    std::setlocale(LC_NUMERIC, "C");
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
    // The player's [keys] over the shipped bindings make the one bound key
    // table the keyboard, the pad and the controls panel all read.
    const std::vector<Binding> shippedBindings = defaultBindings();
    const std::vector<Binding> bindings =
        readBindings(shippedBindings, windowFile->sectionKeys(keysSection), std::cout);
    auto keys =
        std::make_shared<KeyTable>(boundKeyTable(defaultKeyTable(), shippedBindings, bindings));
    glfwSource.setKeyTable(*keys);
    PadDevice gamepad(readGamepad, controls.stick, controls.deadZone);
    gamepad.setKeyTable(*keys);
    glfwSource.addDevice(gamepad);
    setInitialGlState(rendererSettings);

    // Sound loads and opens before the game starts; without a device, or
    // with a sound file missing, the game plays on with what there is.
    GameSound sound(loadGameSounds(findAssetFile, std::cout), audioSettings);
    sound.open(std::cout);

    FrameSource& playerSource = hooks.source ? *hooks.source : glfwSource;
    Game game;
    game.setLevel(plan);
    game.setFrameRateHistory(static_cast<std::size_t>(3 * std::max(windowSettings.refreshRate, 1)));
    const std::unique_ptr<ReplaySource> playback =
        replay ? startPlayback(std::move(*replay), playerSource, game) : nullptr;
    const std::unique_ptr<DemoSource> demo =
        options.demo && !playback ? startDemo(playerSource, game) : nullptr;
    FrameSource& source = playback ? static_cast<FrameSource&>(*playback)
                          : demo   ? static_cast<FrameSource&>(*demo)
                                   : playerSource;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    const GameWindow gameWindow{window, windowSettings.width, windowSettings.height,
                                cameraProjection, mode ? mode->refreshRate : 0};
    quality = readRenderQuality(*rendererFile, maxTextureSize(), std::cout, quality);
    if (hooks.adjustQuality) hooks.adjustQuality(quality);
    game.setProfiler(hooks.profiler);
    game.setCameraCollision(readCameraCollision(*windowFile, std::cout));
    game.setGhostShown(readGhostSetting(*windowFile, std::cout));
    game.setMovementSettings({controls.mouseSensitivity, controls.invertMouseY,
                              controls.stick.radiansPerSecond, controls.stick.invertY});
    // The controls panel lists the pad's controls while a pad is connected.
    // It and the pause panel show the keys as bound.
    auto padConnected = std::make_shared<bool>(false);
    game.setControls(controlLines(*keys, false));
    game.setPauseKeys(pauseKeys(*keys));
    gamepad.onPresenceChange([&game, keys, padConnected](bool connected) {
        *padConnected = connected;
        game.setControls(controlLines(*keys, connected));
    });
    // A playback keeps no records and writes no replay, nor does a generated
    // maze yet: the records are the original maze's.
    if (const std::filesystem::path data = dataDirectory();
        !hooks.hiddenWindow && !playback && game.playsShippedLevel() && !data.empty())
        game.setRecordsDirectory(data);
    if (game.start(gameWindow, quality) == Game::StartResult::fontFailed) {
        rendererFile.reset();
        cameraFile.reset();
        windowFile.reset();
        return -1;
    }

    if (playback) game.setReplayPlaying(true);
    // The last run's crash is said on the screen too, for a few seconds.
    if (!lastCrash.empty()) game.showNotice(lastCrash, 8.0f);
    sound.startAmbience(game.playerPosition());
    OptionsShell optionsShell(configDirectory(), std::cout);
    optionsShell.load(readOptionValues(*windowFile, *rendererFile, std::cout),
                      primaryScreenSize());
    // A hidden window (tests) is drawn alike on every display.
    float contentScale = 1.0f;
    if (!hooks.hiddenWindow) glfwGetWindowContentScale(window, &contentScale, nullptr);
    optionsShell.setContentScale(contentScale);
    game.setInterfaceScale(optionsShell.interfaceScale());
    game.setOptionsView(&optionsShell.view());
    glfwSource.setKeyCapture([&optionsShell](int key) { return optionsShell.captureKey(key); });
    optionsShell.setBindings(shippedBindings, bindings,
                             [&, keys, padConnected](const std::vector<Binding>& b) {
                                 *keys = boundKeyTable(defaultKeyTable(), shippedBindings, b);
                                 game.setControls(controlLines(*keys, *padConnected));
                                 game.setPauseKeys(pauseKeys(*keys));
                             });
    game.setPadNavigation([keys] { return padNavigation(readGamepad(), *keys); });
    Shell shell{window, glfwSource, gamepad, optionsShell, {},
                sound,  *keys,      FrameCap(pacing.maxFps)};
    shell.lastSoundSeconds = game.clock().realSeconds;
    shell.crashAfterFirstFrame = options.crashForTest;
    if (!glfwWindowShouldClose(window)) runMainLoop(shell, game, source, hooks);

    std::optional<double> wonAt;
    if (const auto win = game.session().win()) wonAt = win->seconds;
    const int status = playback ? playback->finish(wonAt) : 0;
    game.release();
    destroyFramework();
    glfwTerminate();
    rendererFile.reset();
    cameraFile.reset();
    windowFile.reset();
    return status;
}

} // namespace vantreval
