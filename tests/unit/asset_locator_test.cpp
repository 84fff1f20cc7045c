/*
 * Runs the upward search for asset files on directory trees that each test builds in a temporary
 * folder. The search starts at a given directory, which stands for the executable's, and climbs
 * until it has looked in one that holds a marker file. findAssetCandidates lists what it met,
 * nearest first, while resolveAssetPath gives a single path, an empty string for no match, or ends
 * the process when there are several. Because of that last outcome, the tests with duplicates ask
 * for the list or run resolveAssetPath in a death test's child process.
 */
#include "framework/asset_locator.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sys/stat.h>

using vantreval::findAssetCandidates;
using vantreval::resolveAssetPath;
using vantreval::testing::TempTree;

namespace {

const std::string windowIniAsset = "assets/settings/window.ini";

// tree/CMakeLists.txt marks the top; the executable sits in tree/a/b/bin.
class AssetSearch : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in order of declaration, and bin and
    // top both call into tree.
    TempTree tree;
    std::filesystem::path bin = tree.makeDirectory("top/a/b/bin");
    std::filesystem::path top = tree.path() / "top";
    // With the marker here, a search from bin looks in four directories: bin, b, a and top.
    void SetUp() override { tree.write("top/CMakeLists.txt", "# marker\n"); }
};

TEST_F(AssetSearch, FindsTheFileNextToTheExecutable) {
    tree.write("top/a/b/bin/" + windowIniAsset, "x");
    EXPECT_EQ(resolveAssetPath(bin, windowIniAsset), (bin / windowIniAsset).string());
}

TEST_F(AssetSearch, FindsTheFileInTheMarkerDirectoryThreeLevelsUp) {
    tree.write("top/" + windowIniAsset, "x");
    EXPECT_EQ(resolveAssetPath(bin, windowIniAsset), (top / windowIniAsset).string());
}

TEST_F(AssetSearch, StopsAtTheMarker) {
    // Lies one level above top, so a search that went one step past the marker would return it
    // instead of an empty string.
    tree.write(windowIniAsset, "above the marker");
    EXPECT_EQ(resolveAssetPath(bin, windowIniAsset), "");
}

// An installed game's directory holds the install marker instead of a
// CMakeLists.txt: either one ends the search in its own directory, so a game
// installed inside a checkout never sees the checkout's copy. A directory of
// the marker's name is no marker.
TEST(AssetSearchMarkers, EitherMarkerEndsTheSearchWhereItLies) {
    for (const std::string marker : {"CMakeLists.txt", vantreval::installSearchMarker}) {
        SCOPED_TRACE(marker);
        TempTree tree;
        const auto game = tree.makeDirectory("checkout/prefix/game");
        const std::string installed = tree.write("checkout/prefix/game/" + windowIniAsset, "x");
        const std::string checkouts = tree.write("checkout/" + windowIniAsset, "y");
        const auto markerDirectory = tree.makeDirectory("checkout/prefix/game/" + marker);
        // While the marker's name belongs to a directory, the climb goes on from game through
        // prefix to checkout and meets both copies.
        EXPECT_EQ(findAssetCandidates(game, windowIniAsset),
                  (std::vector<std::string>{installed, checkouts}));

        // The directory has to go before a file can take its name.
        std::filesystem::remove(markerDirectory);
        tree.write("checkout/prefix/game/" + marker, "marker");
        EXPECT_EQ(resolveAssetPath(game, windowIniAsset), installed);
    }
}

TEST_F(AssetSearch, DirectoryOfTheSameNameIsNoCandidate) {
    tree.makeDirectory("top/a/" + windowIniAsset);
    EXPECT_TRUE(findAssetCandidates(bin, windowIniAsset).empty());
}

// What is no file but no directory either is the nearest candidate, so that
// its reader refuses it by name; the search opens none of them (a pipe would
// keep it waiting for a writer).
TEST_F(AssetSearch, APipeADeviceOrALinkToNothingIsACandidateForItsReaderToRefuse) {
    // A regular file further up shows that the odd entry below neither ends the search nor hides
    // later candidates.
    tree.write("top/" + windowIniAsset, "further up");
    const std::filesystem::path near = bin / windowIniAsset;
    // Makes the parent directories but not the entry itself, because mkfifo and create_symlink
    // fail on a name that exists.
    std::filesystem::create_directories(near.parent_path());
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(near.c_str(), 0600), 0); }},
        {"device", [&] { std::filesystem::create_symlink("/dev/zero", near); }},
        {"link to nothing", [&] { std::filesystem::create_symlink("gone.ini", near); }},
        {"link round in a circle", [&] { std::filesystem::create_symlink(near, near); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        EXPECT_EQ(findAssetCandidates(bin, windowIniAsset),
                  (std::vector<std::string>{near.string(), (top / windowIniAsset).string()}));
        // Removes the link and not its target, so /dev/zero is untouched, and frees the name for
        // the next case.
        std::filesystem::remove(near);
    }
}

TEST_F(AssetSearch, ListsCandidatesNearestFirst) {
    tree.write("top/a/b/bin/" + windowIniAsset, "x");
    tree.write("top/" + windowIniAsset, "y");
    EXPECT_EQ(findAssetCandidates(bin, windowIniAsset),
              (std::vector<std::string>{(bin / windowIniAsset).string(),
                                        (top / windowIniAsset).string()}));
}

TEST(AssetSearchWithoutMarker, SearchesEveryAncestor) {
    TempTree tree;
    const auto start = tree.makeDirectory("x/y/z");
    // With no marker in this tree the search climbs past tree.path() too, so a file of this name
    // higher up would be a second candidate.
    tree.write("only-here.txt", "x");
    EXPECT_EQ(resolveAssetPath(start, "only-here.txt"), (tree.path() / "only-here.txt").string());
}

TEST_F(AssetSearch, AmbiguousPathReportsAndStopsWithStatusOne) {
    tree.write("top/a/b/bin/" + windowIniAsset, "x");
    tree.write("top/" + windowIniAsset, "y");
    // Compared through HasSubstr, character for character; EXPECT_EXIT would read a plain string
    // as a regular expression. The candidates stand nearest first.
    const std::string expected =
        "Ambiguous asset file path: '" + windowIniAsset +
        "'Found this path at multiple locations. Don't know which one shall be used. Candidates "
        "are:\n  - " +
        (bin / windowIniAsset).string() + "\n  - " + (top / windowIniAsset).string() +
        "\nRemove all duplicates to fix this!\n";
    // Death tests see standard error only, so the child sends its console there.
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            (void)resolveAssetPath(bin, windowIniAsset);
        },
        ::testing::ExitedWithCode(1), ::testing::HasSubstr(expected));
}

TEST(AssetLocatorRequiredFiles, MissingShaderAndTextureStopWithTheirMessages) {
    // Plain strings are regular expressions here: each dot in the path matches any character, and
    // the match may lie anywhere in the child's output.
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
