/*
 * Loads the level layout and plans the demo route over it, each once per process on first use; a
 * call for the route triggers the load.
 */
#include "support/bot_route.h"

#include "app/game/level_facts.h"
#include "assetgen/level/route_planner.h"

namespace vantreval::testing {

const assetgen::LevelLayout& shippedLevelLayout() {
    static const assetgen::LevelLayout layout = [] {
        const auto parsed =
            assetgen::loadLevelLayout(VANTREVAL_SOURCE_DIR "/tools/assetgen/data/level.txt");
        // A file that does not parse gives a default-constructed layout here.
        return parsed.layout.value_or(assetgen::LevelLayout{});
    }();
    return layout;
}

const std::optional<DemoRoute>& shippedRoute() {
    static const std::optional<DemoRoute> route = assetgen::planDemoRoute(
        shippedLevelLayout(), {level::startPosition.x, level::startPosition.z});
    return route;
}

} // namespace vantreval::testing
