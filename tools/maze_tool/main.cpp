// Generated mazes by hand: `maze_tool sweep COUNT [--jobs N] [--each]` generates the
// seeds 0 to COUNT - 1 of each size, checks each against the level rules and
// the demo's route planner and reports times, areas and route lengths;
// `maze_tool map MAZE SIZE FILE.png [--date YYYY-MM-DD]` draws a maze's map
// from above; `maze_tool show MAZE SIZE` prints it as a level file. MAZE is
// original, daily or a seed, as --maze takes it.
#include "map_picture.h"
#include "sweep.h"

#include "level/level_format.h"
#include "level/maze_choice.h"
#include "level/route_planner.h"
#include "render/png_encoder.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace vantreval::level;

int usage() {
    std::cerr << "usage: maze_tool sweep COUNT [--jobs N] [--each]\n"
                 "       maze_tool map MAZE SIZE FILE.png [--date YYYY-MM-DD]\n"
                 "       maze_tool show MAZE SIZE [--date YYYY-MM-DD]\n";
    return 2;
}

struct Chosen {
    LevelPlan plan;
    std::string name;
};

std::optional<Chosen> choose(const std::string& maze, const std::string& size, const char* date) {
    CivilDate today = utcDate(std::time(nullptr));
    if (date && std::sscanf(date, "%d-%d-%d", &today.year, &today.month, &today.day) != 3) {
        std::cerr << "--date must be YYYY-MM-DD\n";
        return std::nullopt;
    }
    const MazeChoiceResult chosen = parseMazeChoice(
        maze, maze == "original" ? std::nullopt : std::optional<std::string_view>(size), today);
    if (!chosen.choice) {
        std::cerr << chosen.error << "\n";
        return std::nullopt;
    }
    if (!chosen.choice->generated()) return Chosen{shippedLevel(), mazeName(*chosen.choice)};
    const auto level = generateChosenMaze(*chosen.choice);
    if (!level) {
        std::cerr << "no fair maze for " << mazeName(*chosen.choice) << "\n";
        return std::nullopt;
    }
    return Chosen{level->plan, mazeName(*chosen.choice)};
}

const char* option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

bool flag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "sweep" && argc >= 3) {
        const char* jobs = option(argc, argv, "--jobs");
        return maze_tool::sweep(std::stoi(argv[2]), jobs ? std::stoi(jobs) : 1,
                                flag(argc, argv, "--each"), std::cout)
                   ? 0
                   : 1;
    }
    if ((command == "map" && argc >= 5) || (command == "show" && argc >= 4)) {
        const auto chosen = choose(argv[2], argv[3], option(argc, argv, "--date"));
        if (!chosen) return 1;
        if (command == "show") {
            std::cout << formatLevelPlan(chosen->plan, chosen->name);
            return 0;
        }
        const maze_tool::Picture picture =
            maze_tool::drawLevelMap(chosen->plan, planDemoRoute(chosen->plan), 6);
        std::ofstream out(argv[4], std::ios::binary);
        out << vantreval::encodePng(picture.width, picture.height, 3, picture.rgb);
        if (!out) {
            std::cerr << argv[4] << ": cannot be written\n";
            return 1;
        }
        std::cout << chosen->name << ": " << picture.width << " x " << picture.height << " -> "
                  << argv[4] << "\n";
        return 0;
    }
    return usage();
}
