#pragma once
// The generator builds the level around the game's own facts.
#include "app/game/level_facts.h"

namespace assetgen {
namespace facts = vantreval::level;
} // namespace assetgen
