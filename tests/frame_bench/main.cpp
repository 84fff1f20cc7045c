// The frame benchmark: the game's real start-up, a few frames standing at the
// start view, then a fixed number of frames along the bot's walk through the
// level, in a hidden window of a given size with a given quality profile;
// then, in the same run, the floor of the same passes with trivial shaders.
// Prints the figures and writes them as JSON.
//
//   frame_bench [--width W] [--height H] [--profile low|full|auto]
//               [--frames N] [--warmup N] [--floor-frames N] [--out FILE]
//               [--start-frames N]  (standing at the start first; default 30)
//               [--fixed-scale S]   (the scene at S of the window, not moving)
//               [--png FILE]  (the last frame's picture)
//               [--finish-passes 1]  (each pass finished and timed on the
//                                     wall clock too; slows the frame)
//               [--ghost 1]  (a best run's ghost two metres ahead of the
//                             player, always in view: its cost per frame)
//               [--key-png FILE]  (the frame a second after the route's first
//                                  key, with its split line; --frames must
//                                  reach that far)
//               [--records DIR]  (the player's records read from DIR, so the
//                                 split lines compare with its best splits)
//               [--hud 0]  (the HUD hidden and the start's controls list put
//                           away: the picture alone, for --png)
//               [--route-pngs PREFIX]  (PREFIX_N.png at route frames 40, 100
//                                       and 160, those --frames reaches)
//               [--culling 0]  (every mesh drawn, none left out as outside
//                               the view or hidden by the maze's walls)
//               [--maze SEED --size small|medium|large]  (a generated maze,
//                               walked along the demo's route on its map)
//
// Runs from the build directory's asset tree; needs a display (with-xvfb.sh).
#include "app/entry_point.h"
#include "app/game/demo/route_steering.h"
#include "app/game/game.h"
#include "run/game_command.h"
#include "app/game/game_globals.h"
#include "render/render_passes.h"
#include "level/maze_choice.h"
#include "level/maze_generator.h"
#include "level/route_planner.h"
#include "frame_stats.h"
#include "gpu_pass_timer.h"
#include "support/bot_route.h"
#include "support/frame_capture.h"
#include "support/gl_context.h"
#include "support/pass_floor.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace vantreval::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int width = 1280;
    int height = 720;
    std::string profile = "low";
    int frames = 120;
    int warmup = 5;
    int floorFrames = -1; // as many as frames
    int startFrames = 30;
    float fixedScale = 0.0f; // 0: the profile's scale, moving if it moves
    std::string out;
    std::string png;
    std::string keyPng;
    std::string records;
    bool finishPasses = false;
    bool ghost = false;
    bool hud = true;
    bool culling = true;
    std::string maze, size = "medium"; // maze empty: the shipped one
    std::string routePngs;
};

// The route frames whose pictures --route-pngs keeps, to compare profiles.
constexpr int routePictureFrames[] = {40, 100, 160};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--width")
            o.width = std::atoi(value.c_str());
        else if (key == "--height")
            o.height = std::atoi(value.c_str());
        else if (key == "--profile")
            o.profile = value;
        else if (key == "--frames")
            o.frames = std::atoi(value.c_str());
        else if (key == "--warmup")
            o.warmup = std::atoi(value.c_str());
        else if (key == "--floor-frames")
            o.floorFrames = std::atoi(value.c_str());
        else if (key == "--out")
            o.out = value;
        else if (key == "--png")
            o.png = value;
        else if (key == "--key-png")
            o.keyPng = value;
        else if (key == "--records")
            o.records = value;
        else if (key == "--start-frames")
            o.startFrames = std::atoi(value.c_str());
        else if (key == "--finish-passes")
            o.finishPasses = value == "1";
        else if (key == "--ghost")
            o.ghost = value == "1";
        else if (key == "--hud")
            o.hud = value != "0";
        else if (key == "--maze")
            o.maze = value;
        else if (key == "--size")
            o.size = value;
        else if (key == "--culling")
            o.culling = value != "0";
        else if (key == "--route-pngs")
            o.routePngs = value;
        else if (key == "--fixed-scale")
            o.fixedScale = static_cast<float>(std::atof(value.c_str()));
        else
            return false;
    }
    if (argc % 2 == 0) return false;
    if (o.floorFrames < 0) o.floorFrames = o.frames;
    return o.width > 0 && o.height > 0 && o.frames > 0 && o.warmup >= 0 && o.floorFrames > 0 &&
           o.startFrames >= 0 && o.fixedScale >= 0.0f && o.fixedScale <= 1.0f;
}

double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// CPU time of the whole process (every driver thread too), in milliseconds:
// on a shared machine it moves far less with the load than the wall clock.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The two fields add up: 2 s and 500000 us give 2500 ms.
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peak belongs to the whole process and does not fall again when memory is freed, so the
// moment of the call decides which work it covers.
double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Filled by runGameFrames() and the hooks it installs, then read by report(); the floor run takes
// only the quality from it. The status stays -1 until runGame() has returned.
struct GameRunFigures {
    double startupMs = 0.0;
    std::vector<double> startViewMs; // standing at the start
    std::vector<double> frameMs;     // along the route
    RenderQuality quality;
    double startViewCpuMs = 0.0; // process CPU time per frame
    double routeCpuMs = 0.0;
    float renderScaleAverage = 0.0f;
    float renderScaleLast = 0.0f;
    GpuPassTimer timer;
    double peakRssMb = 0.0;
    int status = -1;
};

// The game along the bot's route at a fixed 1/60 s step, so every run walks
// the same way whatever the frame rate.
void runGameFrames(const Options& o, GameRunFigures& figures) {
    std::optional<DemoRoute> planned = testing::shippedRoute();
    if (!o.maze.empty()) {
        const std::optional<std::uint64_t> seed = level::parseSeed(o.maze);
        const std::optional<level::MazeSize> size = level::parseMazeSize(o.size);
        const std::optional<level::GeneratedLevel> generated =
            seed && size ? level::generateLevel(*seed, *size) : std::nullopt;
        planned = generated ? level::planDemoRoute(generated->plan) : std::nullopt;
    }
    const DemoRoute route = planned.value_or(DemoRoute{});
    RouteSteering steering(route);
    ScriptedSource source;
    int frame = 0;
    int keyPngFrame = -1; // a second after the first key
    Clock::time_point last;
    double cpuMark = 0.0;
    const Clock::time_point began = Clock::now();

    GameHooks hooks;
    hooks.hiddenWindow = true;
    hooks.keepRecords = false;
    hooks.fixedContentScale = true;
    hooks.profile = o.profile;
    hooks.adjustWindow = [&o](WindowSettings& w) {
        w.width = o.width;
        w.height = o.height;
        w.fullscreen = false;
    };
    hooks.adjustQuality = [&figures, &o](RenderQuality& q) {
        if (o.fixedScale > 0.0f) {
            q.renderScale = o.fixedScale;
            q.dynamicScale = false;
        }
        figures.quality = q;
    };
    figures.timer.finishEachPass = o.finishPasses;
    hooks.profiler = &figures.timer;
    hooks.source = &source;
    hooks.afterFrame = [&](Game& game) {
        figures.timer.finishFrame(); // waits for the frame's GPU work
        if (frame == 0) figures.startupMs = millisecondsSince(began);
        // A hidden window keeps no records of its own; nothing is won here,
        // so nothing is written there either.
        if (frame == 0 && !o.records.empty()) game.setRecordsDirectory(o.records);
        if (frame == 0) game.setCulling(o.culling);
        // F4 twice puts the start's controls list away.
        if (frame == 0 && !o.hud)
            source.input.commands = {GameCommand::showControls, GameCommand::showControls};
        // Warm-up and start view stand still; then the route.
        const int standing = o.warmup + o.startFrames;
        if (frame > o.warmup && frame <= standing)
            figures.startViewMs.push_back(millisecondsSince(last));
        if (frame > standing) figures.frameMs.push_back(millisecondsSince(last));
        if (!o.routePngs.empty())
            for (const int n : routePictureFrames)
                if (frame == standing + n)
                    testing::writeFramePng(o.routePngs + "_" + std::to_string(n) + ".png",
                                           o.width, o.height);
        if (frame == o.warmup || frame == standing) {
            const double cpu = processCpuMs();
            if (frame == standing && o.startFrames > 0)
                figures.startViewCpuMs = (cpu - cpuMark) / o.startFrames;
            cpuMark = cpu;
        }
        last = Clock::now();
        ++frame;
        if (frame >= standing) steering.steer(game.playerPosition(), source.input);
        if (o.ghost) {
            const glm::mat4& view = game.cameraView();
            const glm::vec3 forward = glm::normalize(glm::vec3(-view[0][2], 0.0f, -view[2][2]));
            GhostTrack ahead;
            ahead.add(0.0, {game.playerPosition() + 2.0f * forward, forward, true});
            game.setGhost(std::move(ahead));
        }
        if (!o.keyPng.empty()) {
            const GameEvents& events = game.events();
            const bool key = std::any_of(events.begin(), events.end(), [](const GameEvent& e) {
                return e.kind == GameEventKind::keyPickedUp;
            });
            if (key && keyPngFrame < 0) keyPngFrame = frame + 60;
            if (frame == keyPngFrame) testing::writeFramePng(o.keyPng, o.width, o.height);
        }
        source.time += 1.0f / 60.0f;
        const bool goOn = frame <= standing + o.frames;
        if (!goOn) {
            figures.routeCpuMs = (processCpuMs() - cpuMark) / o.frames;
            figures.renderScaleAverage = game.renderScaleFigures().average;
            figures.renderScaleLast = game.renderScaleFigures().last;
            figures.timer.release();
            if (!o.png.empty()) testing::writeFramePng(o.png, o.width, o.height);
        }
        return goOn;
    };
    std::string mazeFlag = "--maze", sizeFlag = "--size", maze = o.maze, size = o.size;
    char name[] = "vantreval";
    char* argv[] = {name, mazeFlag.data(), maze.data(), sizeFlag.data(), size.data(), nullptr};
    showHud = o.hud;
    figures.status = runGame(o.maze.empty() ? 1 : 5, argv, hooks);
    figures.peakRssMb = peakResidentMegabytes();
}

// The same passes at the same sizes and samples with trivial shaders.
std::vector<double> runFloor(const Options& o, const RenderQuality& quality) {
    // An empty result means that no context could be made. parse() insists on at least one floor
    // frame, so a run that worked has at least one value.
    std::vector<double> frameMs;
    testing::GlContext context(o.width, o.height, quality.samples);
    if (!context.ok()) return frameMs;
    // Depth testing and blending are off in a new context, so they have to be switched on here.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fullScreenQuadVao = 0; // the game's quad went with its context
    fullScreenQuadVbo = 0;
    {
        // The inner block ends the floor's life while the context still exists and before the
        // shared quad is deleted below.
        testing::PassFloor floor(quality, o.width, o.height);
        Clock::time_point last = Clock::now();
        for (int i = 0; i < o.warmup + o.floorFrames; ++i) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            floor.renderFrame();
            glfwSwapBuffers(context.window());
            // Swapping buffers does not wait for the GPU. Without this the interval could miss
            // drawing that is still queued.
            glFinish();
            if (i >= o.warmup) frameMs.push_back(millisecondsSince(last));
            last = Clock::now();
        }
    }
    glDeleteVertexArrays(1, &fullScreenQuadVao);
    glDeleteBuffers(1, &fullScreenQuadVbo);
    fullScreenQuadVao = 0;
    fullScreenQuadVbo = 0;
    return frameMs;
}

// The caller passes false for the last member of an object, since JSON allows no comma there. The
// name is written without escaping.
void writeSummary(std::ostream& json, const char* name, const Summary& s, bool comma = true) {
    json << "    \"" << name << "\": {\"mean\": " << s.mean << ", \"median\": " << s.median
         << ", \"p99\": " << s.p99 << "}" << (comma ? ",\n" : "\n");
}

// Writes the JSON to the stream as it goes and returns the text for the console. The pieces of
// JSON depend on their order: each section closes the object that the one before it left open.
std::string report(const Options& o, const GameRunFigures& g, const std::vector<double>& floorMs,
                   std::ostream& json) {
    const Summary frame = summarise(g.frameMs);
    const Summary startView = summarise(g.startViewMs);
    const Summary floor = summarise(floorMs);
    std::vector<double> cpuTotal(g.frameMs.size(), 0.0);
    std::ostringstream text;
    text << std::fixed << std::setprecision(2);
    text << "frame_bench: " << o.width << "x" << o.height << ", profile " << o.profile
         << " (shadow " << g.quality.shadowMapWidth << "x" << g.quality.shadowMapHeight
         << ", bloom passes " << g.quality.bloomPasses << ", bloom downscale "
         << g.quality.bloomDownscale << ", render scale " << g.quality.renderScale << ", samples "
         << g.quality.samples << "), " << g.frameMs.size() << " frames\n";
    text << "  start-up to first frame  " << g.startupMs << " ms\n";
    // The rate comes from the median, so a 16 ms median reads as 62.50 fps; a zero median prints 0
    // and is not divided by.
    text << "  start view   mean " << startView.mean << "  median " << startView.median << "  p99 "
         << startView.p99 << " ms  (median "
         << (startView.median > 0 ? 1000.0 / startView.median : 0.0) << " fps, "
         << g.startViewMs.size() << " frames standing; CPU " << g.startViewCpuMs
         << " ms a frame)\n";
    text << "  frame        mean " << frame.mean << "  median " << frame.median << "  p99 "
         << frame.p99 << " ms  (median " << (frame.median > 0 ? 1000.0 / frame.median : 0.0)
         << " fps)\n";
    // The ratio says how many times the floor's median the game's frame takes: 8 ms over 2 ms
    // prints 4.00.
    text << "  floor        mean " << floor.mean << "  median " << floor.median << "  p99 "
         << floor.p99 << " ms  (frame / floor "
         << (floor.median > 0 ? frame.median / floor.median : 0.0) << ")\n";
    text << "  render scale average " << g.renderScaleAverage << ", last " << g.renderScaleLast
         << (g.quality.dynamicScale ? " (moving)" : " (fixed)") << "\n";
    // This stream is not set to fixed, so the precision counts significant digits: 1234.5678 is
    // written as 1234.57.
    json << std::setprecision(6) << "{\n  \"width\": " << o.width << ",\n  \"height\": " << o.height
         << ",\n  \"profile\": \"" << o.profile
         << "\",\n  \"quality\": {\"shadow_map_width\": " << g.quality.shadowMapWidth
         << ", \"shadow_map_height\": " << g.quality.shadowMapHeight
         << ", \"bloom_passes\": " << g.quality.bloomPasses
         << ", \"bloom_downscale\": " << g.quality.bloomDownscale
         << ", \"render_scale\": " << g.quality.renderScale
         << ", \"samples\": " << g.quality.samples
         << ", \"dynamic_render_scale\": " << (g.quality.dynamicScale ? "true" : "false")
         << "},\n  \"render_scale_average\": " << g.renderScaleAverage
         << ",\n  \"render_scale_last\": " << g.renderScaleLast
         << ",\n  \"start_view_frames\": " << g.startViewMs.size()
         << ",\n  \"cpu_ms_per_frame\": {\"start_view\": " << g.startViewCpuMs
         << ", \"route\": " << g.routeCpuMs << "}"
         << ",\n  \"frames\": " << g.frameMs.size() << ",\n  \"startup_ms\": " << g.startupMs
         << ",\n  \"peak_rss_mb\": " << g.peakRssMb << ",\n  \"ms\": {\n";
    writeSummary(json, "start_view", startView);
    writeSummary(json, "frame", frame);
    writeSummary(json, "floor", floor, false);
    const auto passes = [&](const char* key, const char* heading,
                            const std::array<std::vector<double>, gpuPassCount>& perPass) {
        // Closes the object opened by the section before, then opens its own and leaves it open
        // for the next.
        json << "  },\n  \"" << key << "\": {\n";
        text << "  " << heading << " (mean / median ms):\n";
        for (std::size_t i = 0; i < gpuPassCount; ++i) {
            const auto& all = perPass[i];
            // Leaves out frame 0 and the warm-up: with a warm-up of 5, the first six entries. The
            // min keeps the start inside a shorter list, which then yields an empty range.
            const std::vector<double> measured(
                all.begin() + std::min<std::size_t>(all.size(), o.warmup + 1), all.end());
            const Summary s = summarise(measured);
            // The width holds for one field only, but left alignment would stay in force, so it is
            // set back to right.
            text << "    " << std::left << std::setw(22) << passName(static_cast<GpuPass>(i))
                 << std::right << s.mean << " / " << s.median << "\n";
            writeSummary(json, passName(static_cast<GpuPass>(i)), s, i + 1 < gpuPassCount);
        }
    };
    passes("gpu_pass_ms", "GPU per pass", g.timer.passMs);
    // The JSON has this key only when the option was given, so readers must allow for its absence.
    if (o.finishPasses)
        passes("finished_pass_ms", "wall clock per pass, each finished", g.timer.finishedPassMs);
    json << "  },\n  \"cpu_step_ms\": {\n";
    text << "  CPU per step (mean / median ms):\n";
    for (std::size_t i = 0; i < cpuStepCount; ++i) {
        const auto& all = g.timer.stepMs[i];
        const std::vector<double> measured(
            all.begin() + std::min<std::size_t>(all.size(), o.warmup + 1), all.end());
        for (std::size_t f = 0; f < measured.size() && f < cpuTotal.size(); ++f)
            cpuTotal[f] += measured[f];
        const Summary s = summarise(measured);
        // Steps get four decimals because they can be far below 0.01 ms; the precision then goes
        // back to 2 for the next line.
        text << "    " << std::left << std::setw(22) << stepName(static_cast<CpuStep>(i))
             << std::right << std::setprecision(4) << s.mean << " / " << s.median << "\n"
             << std::setprecision(2);
        // Keeps its comma even after the last step, because the total follows in the same object.
        writeSummary(json, stepName(static_cast<CpuStep>(i)), s);
    }
    const Summary cpu = summarise(cpuTotal);
    writeSummary(json, "total", cpu, false);
    text << "    " << std::left << std::setw(22) << "total" << std::right << std::setprecision(4)
         << cpu.mean << " / " << cpu.median << "\n"
         << std::setprecision(1);
    text << "  peak resident memory     " << g.peakRssMb << " MB\n";
    json << "  }\n}\n";
    return text.str();
}

} // namespace
} // namespace vantreval::bench

int main(int argc, char** argv) {
    using namespace vantreval::bench;
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: frame_bench [--width W] [--height H] [--profile low|full|auto] "
                     "[--frames N] [--warmup N] [--floor-frames N] [--start-frames N] "
                     "[--fixed-scale S] [--out FILE] [--png FILE] [--key-png FILE] [--records DIR] "
                     "[--finish-passes 1] [--ghost 1] [--hud 0] [--culling 0] [--maze SEED --size S] "
                     "[--route-pngs PREFIX]"
                  << std::endl;
        return 2;
    }
    // The settings files are read relative to the working directory.
    std::filesystem::current_path(VANTREVAL_BINARY_DIR);
    if (options.out.empty()) {
        std::filesystem::create_directories("frame_bench");
        options.out = "frame_bench/" + options.profile + "_" + std::to_string(options.width) + "x" +
                      std::to_string(options.height) + ".json";
    }

    GameRunFigures game;
    runGameFrames(options, game);
    if (game.status != 0 || game.frameMs.empty()) {
        std::cerr << "frame_bench: the game did not run (status " << game.status << ")"
                  << std::endl;
        return 1;
    }
    const std::vector<double> floor = runFloor(options, game.quality);
    if (floor.empty()) {
        std::cerr << "frame_bench: no context for the floor" << std::endl;
        return 1;
    }
    std::ofstream json(options.out);
    const std::string text = report(options, game, floor, json);
    json.close();
    std::cout << text << "  figures written to " << options.out << std::endl;
    return json ? 0 : 1;
}
