// A run as one value: two runs stepped side by side leave each other alone,
// and a level other than the shipped one plays in a run by its plan alone.
#include "run/plan_collision.h"
#include "run/world.h"
#include "framework/byte_hash.h"
#include "level/maze_choice.h"
#include "level/maze_generator.h"
#include "level/route_planner.h"
#include "support/bot_route.h"
#include "app/game/demo/bot_walk.h"
#include "support/bot_run_events.h"
#include "support/headless_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantreval {
namespace {

// Everything a run's frame can change, as one number.
std::uint64_t stateHash(const World& world) {
    Fnv1a64 hash;
    hash.addValue(world.playerPosition()).addValue(world.playerVelocity());
    const Camera& c = world.camera();
    hash.addValue(c.yaw).addValue(c.pitch).addValue(c.distance).addValue(c.position);
    const GameState& s = world.state();
    hash.addValue(s.keysCollected).addValue(s.gameWon).addValue(s.winTime).addValue(s.onGoal);
    for (const bool taken : s.keyTaken)
        hash.addValue(taken);
    const RunToggles& t = world.toggles();
    hash.addValue(t.boostMode).addValue(t.isWalking).addValue(t.showHud).addValue(t.exposure);
    hash.addValue(world.session().clock().gameSeconds).addValue(world.session().paused());
    return hash.value();
}

World shippedWorld() {
    return World(level::shippedLevelShared(), testing::headlessLevel(), false);
}

TEST(World, TwoRunsSideBySideLeaveEachOtherAlone) {
    // The bot's boosted run, and a second run that turns, zooms and switches
    // every toggle a record can while the first is stepped beside it.
    const Replay bot = testing::recordHeadlessBotRun({1.0f / 60.0f});
    ASSERT_GT(bot.records.size(), 600u);
    std::vector<InputRecord> meddling(400);
    for (std::size_t i = 0; i < meddling.size(); ++i) {
        InputRecord& r = meddling[i];
        r.deltaTime = 1.0f / 45.0f;
        r.move = {1.0f, 1.0f};
        r.jump = i % 30 == 0;
        r.turn = {7.0, -3.0};
        r.zoom = i % 50 == 0 ? 1.0 : 0.0;
        r.commands = {GameCommand::toggleBoost, GameCommand::toggleHud, GameCommand::exposureUp};
    }

    World alone = shippedWorld();
    std::vector<std::uint64_t> expected;
    GameEvents events;
    for (std::size_t i = 0; i < meddling.size(); ++i) {
        events.clear();
        alone.step(bot.records[i], events);
        expected.push_back(stateHash(alone));
    }

    World run = shippedWorld();
    World other = shippedWorld();
    for (std::size_t i = 0; i < meddling.size(); ++i) {
        events.clear();
        const std::uint64_t before = stateHash(run);
        other.step(meddling[i], events);
        ASSERT_EQ(stateHash(run), before) << "frame " << i << ": the other run changed this one";
        events.clear();
        run.step(bot.records[i], events);
        ASSERT_EQ(stateHash(run), expected[i]) << "frame " << i;
    }
    EXPECT_NE(stateHash(other), stateHash(run));
}

TEST(World, TheBotWinsTheShippedLevelWithTheGamesEventList) {
    ASSERT_TRUE(testing::shippedRoute()) << "no route through the shipped level";
    const DemoRoute& route = *testing::shippedRoute();
    World world = shippedWorld();
    const BotWalk walk = walkRoute(world, route);
    ASSERT_TRUE(world.state().gameWon);
    testing::checkBotRunEvents(walk.events, route);
}

// A small level of its own: a walled square around the centre, three keys
// (one a decoy) in other places than the shipped maze's, two to win.
const char* const smallLevel = R"(origin_x = -14
origin_z = -14
start = 10 2 10
key = -10 1 -10
key = 10 1 -10 decoy
key = -10 1 10
keys_to_win = 2
map:
############################
#..........................#
#..........................#
#..........................#
#...0....................1.#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
#...2.....................S#
#..........................#
#..........................#
#..........................#
############################
)";

TEST(World, AHandWrittenLevelPlaysByItsPlanAlone) {
    level::PlanParseResult parsed = level::parseLevelPlan(smallLevel);
    ASSERT_TRUE(parsed.plan) << parsed.error;
    const auto plan = std::make_shared<const level::LevelPlan>(std::move(*parsed.plan));
    const std::optional<DemoRoute> route = level::planDemoRoute(*plan);
    ASSERT_TRUE(route) << "no way through the small level";

    World world(plan, buildLevelFromPlan(*plan), false);
    EXPECT_EQ(world.state().keyTaken.size(), 3u);
    // Unboosted: the keys are picked up at the walking speed.
    const BotWalk walk = walkRoute(world, *route, {.boost = false});
    std::vector<int> countedTaken; // in the order they were taken
    for (const GameEvent& e : walk.events)
        if (e.kind == GameEventKind::keyPickedUp) {
            const level::Zone& zone = plan->keys[static_cast<std::size_t>(e.key)].zone;
            EXPECT_TRUE(zone.contains(e.where.x, e.where.z)) << "key " << e.key;
            if (!e.decoy) countedTaken.push_back(e.key);
        }
    ASSERT_TRUE(world.state().gameWon) << "not won; at (" << world.playerPosition().x << ", "
                                       << world.playerPosition().z << ")";
    // The route's keys, in its order.
    std::vector<int> routeKeys;
    for (const RouteStop& stop : route->stops)
        if (stop.kind == RouteStop::Kind::key) routeKeys.push_back(static_cast<int>(stop.keyIndex));
    EXPECT_EQ(countedTaken, routeKeys);
    EXPECT_EQ(world.state().keysCollected, 2);
    EXPECT_TRUE(plan->goal.contains(world.playerPosition().x, world.playerPosition().z));
}

// Generated mazes play in a World too: the demo's route, planned on each
// maze's map, walks the bot to the win on a few seeds of every size.
TEST(World, TheBotWinsGeneratedMazesByTheirPlannedRoutes) {
    for (const level::MazeSize size :
         {level::MazeSize::small, level::MazeSize::medium, level::MazeSize::large}) {
        for (const std::uint64_t seed : {1ull, 2ull, 3ull}) {
            SCOPED_TRACE(std::string(level::sizeName(size)) + " seed " + std::to_string(seed));
            std::optional<level::GeneratedLevel> generated = level::generateLevel(seed, size);
            ASSERT_TRUE(generated);
            const auto plan = std::make_shared<const level::LevelPlan>(std::move(generated->plan));
            const std::optional<DemoRoute> route = level::planDemoRoute(*plan);
            ASSERT_TRUE(route);
            World world(plan, buildLevelFromPlan(*plan), false);
            const BotWalk walk =
                walkRoute(world, *route, {.step = 1.0f / 30.0f, .maxFrames = 40000});
            EXPECT_TRUE(world.state().gameWon) << "lost after " << walk.frames << " frames";
            EXPECT_EQ(world.state().keysCollected, plan->keysToWin);
        }
    }
}

} // namespace
} // namespace vantreval
