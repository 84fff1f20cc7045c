// How the generator puts a file in place: a reader never sees it half written.
#include "assetgen/asset_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string readAll(std::ifstream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class AssetWriter : public ::testing::Test {
protected:
    void SetUp() override {
        context_.outputRoot =
            fs::temp_directory_path() / ("vantreval_asset_writer_" + std::to_string(::getpid()));
        fs::remove_all(context_.outputRoot);
    }
    void TearDown() override { fs::remove_all(context_.outputRoot); }
    fs::path file() const { return context_.outputRoot / "pictures/key.png"; }

    assetgen::GeneratorContext context_;
};

// A game started from the build tree while the build regenerates its assets
// opened the old file first: it reads that one whole, and the next start the new one.
TEST_F(AssetWriter, AReaderOfTheOldFileReadsItWholeWhileANewOneIsWritten) {
    const std::string old(4096, 'a');
    const std::string changed(2048, 'b');
    ASSERT_TRUE(assetgen::writeAssetFile(context_, "pictures/key.png", old));
    std::ifstream reader(file(), std::ios::binary);
    ASSERT_TRUE(reader);

    ASSERT_TRUE(assetgen::writeAssetFile(context_, "pictures/key.png", changed));
    EXPECT_EQ(readAll(reader), old);
    std::ifstream again(file(), std::ios::binary);
    EXPECT_EQ(readAll(again), changed);
    // Nothing of the writing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator{}),
              1);
}

TEST_F(AssetWriter, TheSameBytesLeaveTheFileAsItWas) {
    ASSERT_TRUE(assetgen::writeAssetFile(context_, "pictures/key.png", "picture"));
    const ino_t before = inodeOf(file());
    const fs::file_time_type written = fs::last_write_time(file());
    ASSERT_TRUE(assetgen::writeAssetFile(context_, "pictures/key.png", "picture"));
    EXPECT_EQ(inodeOf(file()), before);
    EXPECT_EQ(fs::last_write_time(file()), written);
}

TEST_F(AssetWriter, AFileThatCannotBeWrittenIsReported) {
    // A plain file where the directory should be.
    fs::create_directories(context_.outputRoot);
    std::ofstream(context_.outputRoot / "pictures") << "in the way";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assetgen::writeAssetFile(context_, "pictures/key.png", "picture"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("assetgen: cannot write"),
              std::string::npos);
}

} // namespace
