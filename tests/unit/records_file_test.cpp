#include "framework/records_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using testing::readFile;
using testing::TempTree;

// Counts newline characters, not pieces of text: a message without a newline gives 0, so an
// expected count of 1 also fails when the line was never ended.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// What is on the disk before the game starts, and what it makes of it.
TEST(RecordsFile, LoadsWhatIsThereAndReplacesWhatIsDamaged) {
    const struct {
        const char* name;
        std::optional<std::string> contents; // nullopt: no file
        std::optional<float> bestTime;
        bool reported;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt, false},
        {"empty", "", std::nullopt, false},
        {"valid", "[records]\nbest_time = 83.250\n", 83.25f, false},
        {"valid with comments", "; mine\n[records]\nbest_time=12.5 ; fast\nother = 1\n", 12.5f,
         false},
        {"not ini", "\x89PNG\r\n\x1a\n\x01\x02garbage\n", std::nullopt, true},
        {"cut mid-line", "[records]\nbest_ti", std::nullopt, true},
        {"not a number", "[records]\nbest_time = fast\n", std::nullopt, true},
        {"number and junk", "[records]\nbest_time = 12.5s\n", std::nullopt, true},
        {"negative", "[records]\nbest_time = -4\n", std::nullopt, true},
        {"zero", "[records]\nbest_time = 0\n", std::nullopt, true},
        {"infinite", "[records]\nbest_time = inf\n", std::nullopt, true},
        {"twice", "[records]\nbest_time = 5\nbest_time = 6\n", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempTree tree;
        if (c.contents) tree.write(recordsFileName, *c.contents);
        std::ostringstream messages;
        const Records records = loadRecords(tree.path(), messages);
        EXPECT_EQ(records.bestTime, c.bestTime);
        EXPECT_EQ(lineCount(messages.str()), c.reported ? 1 : 0) << messages.str();
        const std::filesystem::path file = tree.path() / recordsFileName;
        if (c.reported) {
            // Replaced by an empty file that loads quietly next time.
            EXPECT_NE(readFile(file), *c.contents);
            std::ostringstream again;
            EXPECT_FALSE(loadRecords(tree.path(), again).bestTime);
            EXPECT_EQ(again.str(), "");
        } else {
            EXPECT_EQ(std::filesystem::exists(file), c.contents.has_value());
        }
        // No temporary file is left beside it.
        for (const auto& entry : std::filesystem::directory_iterator(tree.path()))
            EXPECT_EQ(entry.path().filename(), recordsFileName);
    }
}

TEST(RecordsFile, SavedRecordsLoadBackAndReplaceTheOldFileWhole) {
    const TempTree tree;
    const std::filesystem::path directory = tree.path() / "new" / "vantreval"; // made on save
    std::ostringstream messages;
    ASSERT_TRUE(saveRecords(directory, {97.125f, {}}, messages));
    EXPECT_EQ(loadRecords(directory, messages).bestTime, 97.125f);
    ASSERT_TRUE(saveRecords(directory, {41.5f, {}}, messages));
    EXPECT_EQ(loadRecords(directory, messages).bestTime, 41.5f);
    EXPECT_EQ(messages.str(), "");
    // Only the records file is left: the temporary one was renamed over it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        EXPECT_EQ(entry.path().filename(), recordsFileName);
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// A data directory that cannot be made or written: one line, the old file (if
// any) untouched, and play goes on.
TEST(RecordsFile, UnwritableDirectoryIsReportedOnOneLine) {
    const TempTree tree;
    const std::string blocker = tree.write("blocker", "a file where a directory should be");
    const struct {
        const char* name;
        std::filesystem::path directory;
    } cases[] = {
        {"directory is a file", blocker},
        {"parent is a file", std::filesystem::path(blocker) / "vantreval"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        EXPECT_FALSE(saveRecords(c.directory, {10.0f, {}}, messages));
        EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
        EXPECT_NE(messages.str().find(recordsFileName), std::string::npos);
        std::ostringstream loading;
        EXPECT_FALSE(loadRecords(c.directory, loading).bestTime);
    }
    EXPECT_EQ(readFile(blocker), "a file where a directory should be");

    // A records file that is a directory: the rename fails, the directory stays.
    const std::filesystem::path occupied = tree.makeDirectory("occupied");
    std::filesystem::create_directory(occupied / recordsFileName);
    std::ostringstream messages;
    EXPECT_FALSE(saveRecords(occupied, {10.0f, {}}, messages));
    EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
    EXPECT_TRUE(std::filesystem::is_directory(occupied / recordsFileName));
    for (const auto& entry : std::filesystem::directory_iterator(occupied))
        EXPECT_EQ(entry.path().filename(), recordsFileName);
}

// The best splits go back and forth with the best time; a damaged list is
// one line and dropped, the best time and the file stay.
TEST(RecordsFile, BestSplitsRoundTripAndADamagedListLeavesTheBestTime) {
    {
        const TempTree tree;
        std::ostringstream messages;
        const Records saved{83.25f, {10.5f, 20.125f, 30.0f, 41.0f, 41.0f, 83.25f}};
        ASSERT_TRUE(saveRecords(tree.path(), saved, messages));
        const Records loaded = loadRecords(tree.path(), messages);
        EXPECT_EQ(loaded.bestTime, saved.bestTime);
        EXPECT_EQ(loaded.bestSplits, saved.bestSplits);
        EXPECT_EQ(messages.str(), "");
    }
    const struct {
        const char* name;
        const char* splits;
    } damaged[] = {
        {"not numbers", "fast faster"},
        {"a negative split", "-1 20 30"},
        {"out of order", "20 10 30"},
        {"last is not the best time", "10 20 29"},
        {"cut short of the best time", "10 20"},
        {"junk after a number", "10 20s 30"},
        {"infinite", "10 inf 30"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        const TempTree tree;
        const std::string text =
            std::string("[records]\nbest_time = 30.000\nbest_splits = ") + c.splits + "\n";
        tree.write(recordsFileName, text);
        std::ostringstream messages;
        const Records loaded = loadRecords(tree.path(), messages);
        EXPECT_EQ(loaded.bestTime, 30.0f);
        EXPECT_TRUE(loaded.bestSplits.empty());
        EXPECT_EQ(lineCount(messages.str()), 1) << messages.str();
        EXPECT_NE(messages.str().find("split"), std::string::npos) << messages.str();
        EXPECT_EQ(readFile(tree.path() / recordsFileName), text);
    }
    // Splits without a best time belong to no run.
    const TempTree tree;
    tree.write(recordsFileName, "[records]\nbest_splits = 10 20 30\n");
    std::ostringstream messages;
    EXPECT_TRUE(loadRecords(tree.path(), messages).bestSplits.empty());
}

TEST(RecordsFile, AWinIsANewBestOnlyWhenFaster) {
    const struct {
        std::optional<float> before;
        float won;
        std::optional<float> after;
        bool newBest;
    } cases[] = {
        {std::nullopt, 80.0f, 80.0f, true}, {90.0f, 80.0f, 80.0f, true},
        {70.0f, 80.0f, 70.0f, false},       {80.0f, 80.0f, 80.0f, false},
        {70.0f, 0.0f, 70.0f, false}, // a clock that did not run is no record
    };
    const std::vector<float> oldSplits{5.0f, 70.0f};
    for (const auto& c : cases) {
        const std::vector<float> splits{1.0f, c.won};
        const RecordedWin win = recordWin({c.before, oldSplits}, c.won, splits);
        EXPECT_EQ(win.records.bestTime, c.after);
        EXPECT_EQ(win.newBest, c.newBest);
        // The splits change with the best time and only with it.
        EXPECT_EQ(win.records.bestSplits, c.newBest ? splits : oldSplits);
    }
}

} // namespace
} // namespace vantreval
