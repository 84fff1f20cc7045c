// The demo's route: planned on the shipped map, written as text and read back;
// damaged files are refused with the line that is wrong.
#include "app/game/demo/demo_route.h"
#include "level/level_plan.h"
#include "support/bot_route.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace vantreval {
namespace {

using ::testing::HasSubstr;
using Kind = RouteStop::Kind;

// The stops must come as key, key, key, goal, key, goal. The goal sits between the third and the
// fourth key, so the tour passes it once before it can end there.
TEST(DemoRoute, ThePlannedTourVisitsThreeKeysTheGoalTheFourthKeyAndTheGoal) {
    ASSERT_TRUE(testing::shippedRoute());
    const DemoRoute& route = *testing::shippedRoute();
    // The size is asserted, not just expected, because the fixed indices up to 5 and the call to
    // back() below would read past a shorter list.
    ASSERT_EQ(route.stops.size(), 6u);
    std::set<std::size_t> keys;
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
        EXPECT_EQ(route.stops[i].kind, Kind::key);
        EXPECT_TRUE(level::shippedLevel().keys[route.stops[i].keyIndex].counts);
        // The set drops repeats, so a size of 4 after four inserts proves four different keys.
        keys.insert(route.stops[i].keyIndex);
    }
    EXPECT_EQ(keys.size(), 4u) << "a key visited twice";
    EXPECT_EQ(route.stops[3].kind, Kind::goal);
    EXPECT_EQ(route.stops[5].kind, Kind::goal);
    EXPECT_EQ(route.stops.back().waypoint, route.waypoints.size() - 1) << "walks on past the goal";
    const glm::vec2 end = route.waypoints.back();
    EXPECT_TRUE(level::shippedLevel().goal.contains(end.x, end.y));
}

TEST(DemoRoute, TextReadsBackToTheSameFloats) {
    ASSERT_TRUE(testing::shippedRoute());
    const DemoRoute& planned = *testing::shippedRoute();
    // Formatting and parsing are checked as a pair: the comparison is on exact equality, so text
    // rounded to too few digits would fail here.
    const DemoRouteParse parsed = parseDemoRoute(formatDemoRoute(planned));
    ASSERT_TRUE(parsed.route) << parsed.error;
    EXPECT_EQ(*parsed.route, planned);

    // Awkward values, and two stops on one waypoint.
    const DemoRoute awkward{{{0.1f, -1e-7f}, {3.4028235e38f, -0.0f}},
                            {{Kind::key, 7, 0}, {Kind::goal, 0, 0}, {Kind::key, 0, 1}}};
    // 0.1f has no exact binary form, 3.4028235e38f is the largest finite float, and 7 is the
    // highest key number the parser takes. The first two stops share waypoint 0, so reading them
    // back must not add a third waypoint.
    const DemoRouteParse again = parseDemoRoute(formatDemoRoute(awkward));
    ASSERT_TRUE(again.route) << again.error;
    EXPECT_EQ(*again.route, awkward);
}

TEST(DemoRoute, ReadsCommentsBlankLinesAndWindowsLineEnds) {
    // The input mixes "\r\n" with a bare "\n", indents with spaces, separates with a tab and ends
    // without a newline. Comments and blank lines take no waypoint index, so the goal on the fifth
    // line belongs to waypoint 1.
    const DemoRouteParse parsed =
        parseDemoRoute("# route\r\n\r\n  1.5\t-2 key 3\r\n# end\n4 5 goal");
    ASSERT_TRUE(parsed.route) << parsed.error;
    EXPECT_EQ(*parsed.route,
              (DemoRoute{{{1.5f, -2.0f}, {4.0f, 5.0f}}, {{Kind::key, 3, 0}, {Kind::goal, 0, 1}}}));
}

TEST(DemoRoute, DamagedTextIsRefusedWithItsLine) {
    struct Damaged {
        const char* text;
        const char* error;
    };
    for (const Damaged& d : {
             Damaged{"", "no waypoints"},
             Damaged{"# only a comment\n", "no waypoints"},
             Damaged{"1 2\n3\n", "line 2: expected a waypoint: two numbers, x and z"},
             Damaged{"1 2\nx 3\n", "line 2: expected a waypoint"},
             Damaged{"1 2.5.1\n", "line 1: expected a waypoint"},
             Damaged{"1 nan\n", "line 1: expected a waypoint"},
             Damaged{"1 inf\n", "line 1: expected a waypoint"},
             Damaged{"1 2 key\n", "line 1: expected a key number from 0 to 7"},
             Damaged{"1 2 key 8\n", "line 1: expected a key number from 0 to 7"},
             Damaged{"1 2 key -1\n", "line 1: expected a key number"},
             Damaged{"1 2 goal door\n", "line 1: expected 'key N' or 'goal' after the waypoint, "
                                        "found 'door'"},
         }) {
        SCOPED_TRACE(d.text);
        const DemoRouteParse parsed = parseDemoRoute(d.text);
        EXPECT_FALSE(parsed.route);
        // Some cases give only the front of the message, so a substring match is enough.
        EXPECT_THAT(parsed.error, HasSubstr(d.error));
    }
}

TEST(DemoRoute, AMissingOrDamagedFileSaysSoOnOneLine) {
    testing::TempTree tree;
    struct FileCase {
        std::string path;
        std::string line;
    };
    const std::string damaged = tree.write("route.txt", "1 2\nwalk on\n");
    const std::string pipe = tree.file("pipe.txt"); // opening it would wait for a writer
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = tree.write("huge.txt", "");
    // Growing the empty file to 1 << 30 = 1073741824 bytes sets its size without the test writing
    // that much data.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    for (const FileCase& c :
         {FileCase{"", "Demo route not found: assets/level/demo_route.txt. Starting without "
                       "the demo.\n"},
          FileCase{damaged, "is damaged (line 2: expected a waypoint: two numbers, x and z). "
                            "Starting without the demo.\n"},
          FileCase{pipe, pipe + " is a named pipe, not a file. Starting without the demo.\n"},
          FileCase{huge, huge + " is 1073741824 bytes, more than a demo route can be (at most "
                                "1048576). Starting without the demo.\n"}}) {
        std::ostringstream messages;
        EXPECT_FALSE(loadDemoRouteFile(c.path, messages));
        const std::string said = messages.str();
        // Only the end is compared, since the damaged case leaves out the temporary path that
        // comes before it.
        EXPECT_THAT(said, ::testing::EndsWith(c.line));
        // One newline in the whole output means the reason and the "Starting without the demo"
        // notice share a line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    }
    // A fresh stream, so that the empty string below proves a good file loads without a word.
    std::ostringstream messages;
    const std::string good = tree.write("good.txt", "1 2 goal\n");
    EXPECT_TRUE(loadDemoRouteFile(good, messages));
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace vantreval
