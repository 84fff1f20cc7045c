/*
 * Builds temporary directory trees and checks how an asset path is looked up from the executable's
 * directory towards the root. The search collects matches nearest first and ends with the
 * directory that holds CMakeLists.txt; without that marker it keeps climbing. Resolving gives the
 * single match, an empty string for none, and ends the process with status 1 when there are
 * several. The shader and texture lookups end the process when nothing is found.
 */
#include "framework/asset_locator.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

using vantreval::findAssetCandidates;
using vantreval::resolveAssetPath;
using vantreval::testing::TempTree;

namespace {

const std::string kAsset = "assets/settings/window.ini";

// tree/CMakeLists.txt marks the top; the executable sits in tree/a/b/bin.
class AssetSearch : public ::testing::Test {
protected:
    // Must stay the first member: the two paths below are initialised from it, in order of
    // declaration.
    TempTree tree;
    std::filesystem::path bin = tree.makeDirectory("top/a/b/bin");
    std::filesystem::path top = tree.path() / "top";
    void SetUp() override { tree.write("top/CMakeLists.txt", "# marker\n"); }
};

TEST_F(AssetSearch, FindsTheFileNextToTheExecutable) {
    tree.write("top/a/b/bin/" + kAsset, "x");
    EXPECT_EQ(resolveAssetPath(bin, kAsset), (bin / kAsset).string());
}

TEST_F(AssetSearch, FindsTheFileInTheMarkerDirectoryThreeLevelsUp) {
    tree.write("top/" + kAsset, "x");
    EXPECT_EQ(resolveAssetPath(bin, kAsset), (top / kAsset).string());
}

TEST_F(AssetSearch, StopsAtTheMarker) {
    // Written at the root of the temporary tree, one level above the marker directory, so only a
    // search that climbs too far can find it.
    tree.write(kAsset, "above the marker");
    EXPECT_EQ(resolveAssetPath(bin, kAsset), "");
}

TEST_F(AssetSearch, DirectoryOfTheSameNameIsNoCandidate) {
    // The last part of the path, window.ini, becomes a directory here, so a mere existence test
    // would wrongly accept it.
    tree.makeDirectory("top/a/" + kAsset);
    EXPECT_TRUE(findAssetCandidates(bin, kAsset).empty());
}

TEST_F(AssetSearch, ListsCandidatesNearestFirst) {
    tree.write("top/a/b/bin/" + kAsset, "x");
    tree.write("top/" + kAsset, "y");
    EXPECT_EQ(findAssetCandidates(bin, kAsset),
              (std::vector<std::string>{(bin / kAsset).string(), (top / kAsset).string()}));
}

TEST(AssetSearchWithoutMarker, SearchesEveryAncestor) {
    TempTree tree;
    const auto start = tree.makeDirectory("x/y/z");
    tree.write("only-here.txt", "x");
    EXPECT_EQ(resolveAssetPath(start, "only-here.txt"), (tree.path() / "only-here.txt").string());
}

TEST_F(AssetSearch, AmbiguousPathReportsAndStopsWithStatusOne) {
    tree.write("top/a/b/bin/" + kAsset, "x");
    tree.write("top/" + kAsset, "y");
    // Compared through HasSubstr because a plain string would be read as a regular expression, and
    // the paths and punctuation in this text contain special characters.
    const std::string expected =
        "Ambiguous asset file path: '" + kAsset +
        "'Found this path at multiple locations. Don't know which one shall be used. Candidates "
        "are:\n  - " +
        (bin / kAsset).string() + "\n  - " + (top / kAsset).string() +
        "\nRemove all duplicates to fix this!\n";
    // Death tests see standard error only, so the child sends its console there.
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            (void)resolveAssetPath(bin, kAsset);
        },
        ::testing::ExitedWithCode(1), ::testing::HasSubstr(expected));
}

// The output is redirected inside the death-test statement, so it changes only the child process
// and the parent's console stream stays as it was.
TEST(AssetLocatorRequiredFiles, MissingShaderAndTextureStopWithTheirMessages) {
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            (void)vantreval::findShaderFile("assets/shaders/nope.vert");
        },
        ::testing::ExitedWithCode(1), "Could not find shader file: assets/shaders/nope.vert\n");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            (void)vantreval::findTextureFile("assets/textures/nope.dds");
        },
        ::testing::ExitedWithCode(1), "Could not find texture file: assets/textures/nope.dds\n");
}

} // namespace
