#include "support/bot_run_events.h"

#include "level/level_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace vantreval::testing {

void checkBotRunEvents(const GameEvents& events, const DemoRoute& route) {
    auto kindAt = [&](std::size_t i) { return events[i].kind; };
    std::vector<std::size_t> keys, bridges, wins, footsteps;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_NE(kindAt(i), GameEventKind::fellIntoLava) << "the route never falls";
        EXPECT_NE(kindAt(i), GameEventKind::respawned);
        if (i > 0) {
            EXPECT_GE(events[i].gameSeconds, events[i - 1].gameSeconds) << "in time order";
        }
        if (kindAt(i) == GameEventKind::keyPickedUp && !events[i].decoy) keys.push_back(i);
        if (kindAt(i) == GameEventKind::bridgeAppeared) bridges.push_back(i);
        if (kindAt(i) == GameEventKind::won) wins.push_back(i);
        if (kindAt(i) == GameEventKind::footstep) footsteps.push_back(i);
    }
    // The keys in the route's order, counted one by one.
    std::vector<int> routeKeys, pickedKeys;
    for (const RouteStop& stop : route.stops)
        if (stop.kind == RouteStop::Kind::key) routeKeys.push_back(static_cast<int>(stop.keyIndex));
    for (std::size_t i : keys)
        pickedKeys.push_back(events[i].key);
    EXPECT_EQ(pickedKeys, routeKeys);
    for (std::size_t n = 0; n < keys.size(); ++n)
        EXPECT_EQ(events[keys[n]].keysCounted, static_cast<int>(n) + 1);
    ASSERT_EQ(bridges.size(), 1u);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(bridges[0], keys[3] + 1) << "the bridge right after the fourth key";
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(events[wins[0]].keysCounted, 4);
    // Each goal stop the route makes before the fourth key is a visit without
    // enough keys, with the keys counted by then.
    std::vector<int> routeEarlyGoals, earlyGoals;
    int routeCounted = 0;
    for (const RouteStop& stop : route.stops) {
        if (stop.kind == RouteStop::Kind::key) ++routeCounted;
        if (stop.kind == RouteStop::Kind::goal && routeCounted < level::keysToWin)
            routeEarlyGoals.push_back(routeCounted);
    }
    for (const GameEvent& event : events)
        if (event.kind == GameEventKind::goalWithoutKeys) earlyGoals.push_back(event.keysCounted);
    EXPECT_EQ(earlyGoals, routeEarlyGoals) << "one event per early visit to the goal";
    // The win is the last thing that happens to the player.
    for (std::size_t i = wins[0] + 1; i < events.size(); ++i)
        EXPECT_TRUE(kindAt(i) == GameEventKind::paused || kindAt(i) == GameEventKind::resumed);
    // Walking straight at boost speed, a foot comes down every stride.
    ASSERT_GT(footsteps.size(), 20u);
    std::vector<double> gaps;
    for (std::size_t n = 1; n < footsteps.size(); ++n)
        gaps.push_back(events[footsteps[n]].gameSeconds - events[footsteps[n - 1]].gameSeconds);
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2),
                     gaps.end());
    constexpr float boost = 3.0f; // F6's triple speed, on for the whole run
    const double stride = level::stepLength / (level::walkSpeed * boost);
    EXPECT_NEAR(gaps[gaps.size() / 2], stride, stride * 0.15) << "median time between footsteps";
    std::cout << "events: " << events.size() << " (" << footsteps.size() << " footsteps)"
              << std::endl;
}

} // namespace vantreval::testing
