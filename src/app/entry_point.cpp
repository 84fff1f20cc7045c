#include "app/entry_point.h"

#include "app/comfort_settings.h"
#include "app/game/camera_projection.h"
#include "app/game/demo/demo_source.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "app/game/shown_toggles.h"
#include "app/game/replay_check.h"
#include "app/game/replay_source.h"
#include "app/language_start.h"
#include "app/main_loop.h"
#include "app/renderer_probe.h"
#include "app/shell_services.h"
#include "app/startup_settings.h"
#include "app/window_setup.h"
#include "framework/audio/audio_settings.h"
#include "framework/command_line.h"
#include "framework/crash_handler.h"
#include "framework/crash_report.h"
#include "framework/settings_file.h"
#include "framework/user_directories.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"
#include "render/render_targets.h"
#include "run/maze_level.h"
#include "render/render_toggles.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

namespace vantreval {
namespace {

// What the command line answers before anything else: the help, the
// version, a misused option (status 2). None: the game goes on.
std::optional<int> answerWithoutWindow(const CommandLineOptions& options) {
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
    return std::nullopt;
}

// The maze asked for, generated before any window opens; nothing, after one
// line, when the choice is wrong or no maze could be made of it. A replay's
// maze is the one its file names (see loadReplayForPlayback).
std::optional<MazeLevel> chooseMaze(const CommandLineOptions& options) {
    const level::MazeChoiceResult maze =
        level::parseMazeChoice(options.maze, options.size, level::utcDate(std::time(nullptr)));
    if (!maze.choice) {
        std::cout << maze.error << std::endl;
        return std::nullopt;
    }
    if (!maze.choice->generated() || !options.replayPath.empty() ||
        !options.verifyReplayPath.empty())
        return MazeLevel{};
    std::optional<MazeLevel> chosen = makeMazeLevel(*maze.choice);
    if (!chosen) {
        std::cout << "No maze could be made of " << level::mazeName(*maze.choice) << "."
                  << std::endl;
        return std::nullopt;
    }
    std::cout << "Maze: " << level::mazeName(*maze.choice) << "." << std::endl;
    return chosen;
}

// The three settings files, read once at the start, and what the start reads
// from them. They live until shutdown; the camera file is parsed for its
// warning but its keys are not used (the camera's values are fixed).
struct StartSettings {
    StartSettings(const CommandLineOptions& options, const GameHooks& hooks)
        : windowFile(std::in_place, windowSettingsPath), window(readWindowSettings(*windowFile)) {
        startPlayerLanguage(*windowFile, std::cout);
        if (hooks.adjustWindow) hooks.adjustWindow(window);
        pacing = readPacingSettings(*windowFile, std::cout);
        controls = readControlSettings(*windowFile, std::cout);
        audio = audio::readAudioSettings(*windowFile, std::cout);
        cameraFile.emplace(cameraSettingsPath(options));
        rendererFile.emplace(rendererSettingsPath);
        renderer = readRendererSettings(*rendererFile);
        for (const SettingsFile* file : {&*windowFile, &*cameraFile, &*rendererFile})
            for (const std::filesystem::path& path : file->files())
                noteSettingsFileForCrashReport(path);
    }
    // In the order the shutdown closes them.
    void close() {
        rendererFile.reset();
        cameraFile.reset();
        windowFile.reset();
    }

    std::optional<SettingsFile> windowFile;
    WindowSettings window;
    PacingSettings pacing;
    ControlSettings controls;
    audio::AudioSettings audio;
    std::optional<SettingsFile> cameraFile;
    std::optional<SettingsFile> rendererFile;
    RendererSettings renderer;
};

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

// Where the records come from: a recorded run, the demo, or the player (the
// window's devices unless a test gives its own).
struct RunSources {
    std::unique_ptr<ReplaySource> playback;
    std::unique_ptr<DemoSource> demo;
    FrameSource* source = nullptr;
};

RunSources chooseSources(std::optional<Replay> replay, bool demo, FrameSource& player,
                         const Game& game) {
    RunSources sources;
    if (replay) sources.playback = startPlayback(std::move(*replay), player, game);
    if (demo && !sources.playback) sources.demo = startDemo(player, game);
    sources.source = sources.playback ? static_cast<FrameSource*>(sources.playback.get())
                     : sources.demo   ? static_cast<FrameSource*>(sources.demo.get())
                                      : &player;
    return sources;
}

// The game's own settings from the files, and what the hooks change.
void configureGame(Game& game, const StartSettings& settings, const GameHooks& hooks) {
    game.setFrameRateHistory(
        static_cast<std::size_t>(3 * std::max(settings.window.refreshRate, 1)));
    game.setProfiler(hooks.profiler);
    game.setCameraCollision(readCameraCollision(*settings.windowFile, std::cout));
    game.setGhostShown(readGhostSetting(*settings.windowFile, std::cout));
    const ControlSettings& controls = settings.controls;
    game.setMovementSettings({controls.mouseSensitivity, controls.invertMouseY,
                              controls.stick.radiansPerSecond, controls.stick.invertY});
}

GameWindow gameWindow(GLFWwindow* window, const WindowSettings& settings) {
    const float aspect = static_cast<float>(settings.width) / static_cast<float>(settings.height);
    return {window, settings.width, settings.height, makeCameraProjection(aspect),
            primaryRefreshRate()};
}

} // namespace

int runGame(int argc, char** argv, const GameHooks& hooks) {
    const CommandLineOptions options = parseCommandLine(argc, argv);
    if (const std::optional<int> status = answerWithoutWindow(options)) return *status;
    std::optional<MazeLevel> maze = chooseMaze(options);
    if (!maze) return 2;
    if (!options.verifyReplayPath.empty())
        return verifyReplayFile(options.verifyReplayPath, std::cout);
    // A replay that cannot be played is refused before any window opens; it
    // plays the maze it names.
    std::optional<Replay> replay;
    if (!options.replayPath.empty()) {
        PlaybackReading reading = loadReplayForPlayback(options.replayPath, std::cout);
        if (!reading.replay) return reading.status;
        replay = std::move(reading.replay);
        maze = std::move(reading.maze);
    }
    const std::string lastCrash = tellAboutLastCrash(stateDirectory(), std::cout);
    StartSettings settings(options, hooks);
    applyStartToggles({settings.renderer.wireframe, settings.renderer.backfaceCulling,
                       settings.renderer.normals, settings.renderer.texcoords});

    // The window and its GL state.
    if (!startGlfw()) return failStartup("Failed to init GLFW");
    startGamepads();
    settings.window = checkWindowSettings(settings.window, primaryScreenSize(), std::cout);
    // The profile decides the window's multisampling, so it is chosen first.
    RenderQuality quality = qualityBeforeWindow(*settings.rendererFile, hooks.profile, std::cout);
    const OpenedWindow opened =
        openWindow(settings.window, settings.pacing, quality.samples, hooks.hiddenWindow);
    if (!opened.window) return failStartup(opened.failure);

    // The shell's services, then the game with its sources and settings.
    ShellServices shell(opened.window, *settings.windowFile, settings.controls, settings.audio,
                        settings.pacing);
    setInitialGlState(settings.renderer);
    Game game;
    game.setLevel(maze->plan, maze->choice);
    const RunSources sources = chooseSources(std::move(replay), options.demo,
                                             hooks.source ? *hooks.source : shell.devices(), game);
    quality = readRenderQuality(*settings.rendererFile, maxTextureSize(), std::cout, quality);
    if (hooks.adjustQuality) hooks.adjustQuality(quality);
    configureGame(game, settings, hooks);
    shell.showKeys(game);
    // A playback keeps no records and writes no replay; each maze keeps its
    // own, and a maze chosen in play finds its records under the same place.
    if (const std::filesystem::path data = dataDirectory();
        hooks.keepRecords && !sources.playback && !data.empty())
        game.keepRecordsUnder(data);
    // A recorded run and the demo play their own maze to the end.
    game.setMazesOffered(!sources.playback && !sources.demo);
    if (game.start(gameWindow(opened.window, settings.window), quality) ==
        Game::StartResult::fontFailed) {
        settings.close();
        return -1;
    }
    if (sources.playback) game.setReplayPlaying(true);
    // The last run's crash is said on the screen too, for a few seconds.
    if (!lastCrash.empty()) game.showNotice(lastCrash, 8.0f);
    shell.attach(game, *settings.windowFile, *settings.rendererFile, !hooks.fixedContentScale);

    // The frames.
    if (!glfwWindowShouldClose(opened.window))
        runMainLoop(shell, game, *sources.source, hooks, options.crashForTest);

    // The end: a playback's verdict, then everything closed in order.
    std::optional<double> wonAt;
    if (const auto win = game.session().win()) wonAt = win->seconds;
    const int status = sources.playback ? sources.playback->finish(wonAt) : 0;
    game.release();
    closeWindow();
    settings.close();
    return status;
}

} // namespace vantreval
