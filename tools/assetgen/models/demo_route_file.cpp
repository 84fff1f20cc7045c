#include "assetgen/models/demo_route_file.h"

#include "app/game/demo/demo_route.h"
#include "level/route_planner.h"

#include <iostream>
#include <string>

namespace assetgen {

bool generateDemoRoute(const GeneratorContext& context, const vantreval::level::LevelPlan& plan) {
    const std::optional<vantreval::DemoRoute> route = vantreval::level::planDemoRoute(plan);
    if (!route) {
        std::cerr << "assetgen: no demo route through the level's map" << std::endl;
        return false;
    }
    // The game looks the file up by its path in the asset tree.
    const std::string path = vantreval::demoRoutePath;
    return writeAssetFile(context, path.substr(std::string("assets/").size()),
                          vantreval::formatDemoRoute(*route));
}

} // namespace assetgen
