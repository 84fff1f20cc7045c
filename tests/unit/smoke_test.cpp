/*
 * Checks that the running program can name its own directory.
 */
#include "framework/asset_locator.h"
#include <gtest/gtest.h>
TEST(Skeleton, ExecutableDirectoryKnown) { EXPECT_FALSE(vantreval::executableDirectory().empty()); }
