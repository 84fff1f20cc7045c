// A maze switched to in the running game plays with its own records: the
// best time read at the switch is the new maze's, and the original's again
// once the player goes back to it; the drawn maze is the new plan's (a small
// one: its meshes span half the original's width).
#include "app/entry_point.h"
#include "app/game/frame_source.h"
#include "app/game/game.h"
#include "framework/records_file.h"
#include "framework/user_directories.h"
#include "level/maze_catalogue.h"
#include "run/maze_records.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

namespace vantreval {
namespace {

// From west to east over every mesh of the drawn maze, in metres.
float mazeWidth(const Game& game) {
    float west = 1e9f, east = -1e9f;
    for (const Mesh& mesh : game.resources().models.maze.meshes) {
        if (mesh.bounds.empty()) continue;
        west = std::min(west, mesh.bounds.min.x);
        east = std::max(east, mesh.bounds.max.x);
    }
    return east > west ? east - west : 0.0f;
}

TEST(MazeSwitchInPlay, TheRecordsFollowTheMazeAndBack) {
    const std::filesystem::path data = dataDirectory();
    ASSERT_FALSE(data.empty());
    const level::NamedMaze& named = level::namedMazes()[0];
    const level::MazeChoice other = level::seededMaze(named.seed, named.size);
    ASSERT_TRUE(saveRecords(mazeRecordsDirectory(data, level::originalMaze()), {300.0f, {}},
                            std::cout));
    ASSERT_TRUE(saveRecords(mazeRecordsDirectory(data, other), {123.0f, {}}, std::cout,
                            recordsMazeKey(other)));

    ScriptedSource source;
    GameHooks hooks = testing::smallHiddenGame({}, source);
    hooks.keepRecords = true;
    int frames = 0;
    std::optional<float> originalBest, otherBest, backBest;
    float originalWidth = 0.0f, otherWidth = 0.0f;
    bool shippedDrawn = false, otherIsShipped = true, switched = false;
    hooks.afterFrame = [&](Game& game) {
        source.time += 1.0f / 30.0f;
        switch (++frames) {
        case 2:
            originalBest = game.session().bestTimeAtStart();
            shippedDrawn = game.playsShippedLevel();
            originalWidth = mazeWidth(game);
            switched = game.switchMaze(other);
            break;
        case 4:
            otherBest = game.session().bestTimeAtStart();
            otherIsShipped = game.playsShippedLevel();
            otherWidth = mazeWidth(game);
            EXPECT_EQ(game.maze(), other);
            game.switchMaze(level::originalMaze());
            break;
        case 6:
            backBest = game.session().bestTimeAtStart();
            EXPECT_TRUE(game.playsShippedLevel());
            break;
        default:
            break;
        }
        return frames < 6;
    };
    const char* argv[] = {"vantreval"};
    EXPECT_EQ(runGame(1, const_cast<char**>(argv), hooks), 0);
    EXPECT_TRUE(shippedDrawn);
    EXPECT_TRUE(switched);
    EXPECT_EQ(originalBest, 300.0f);
    EXPECT_EQ(otherBest, 123.0f);
    EXPECT_FALSE(otherIsShipped);
    EXPECT_GT(otherWidth, 0.0f);
    EXPECT_LT(otherWidth, 0.6f * originalWidth) << "the drawn maze is still the original's";
    EXPECT_EQ(backBest, 300.0f);
}

} // namespace
} // namespace vantreval
