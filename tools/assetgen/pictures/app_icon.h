#pragma once
// The game's icon for the desktop's menu: the gold key over a maze tile,
// written at the hicolor theme's sizes.
#include "assetgen/textures/image.h"

#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr int appIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// RGBA, transparent outside the rounded tile.
FloatImage paintAppIcon(int size);

// <iconsRoot>/hicolor/<n>x<n>/apps/<iconName>.png for every size above.
bool generateAppIcons(const std::filesystem::path& iconsRoot, const std::string& iconName);

} // namespace assetgen
