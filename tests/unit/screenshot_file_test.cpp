/*
 * Checks how screenshot names are built from a calendar time, that pictures read back from disk as
 * they were written, and that a taken name or an unusable directory costs no existing file. The
 * tests that write do so in a TempTree of their own and pass a string stream for messages, so
 * silence on success and a single line on failure can be compared as text.
 */
#include "render/decoded_image.h"
#include "render/screenshot_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantreval {
namespace {

using testing::TempTree;

// std::tm counts years from 1900 and months from 0, so 2026 and March are stored as 126 and 2.
// Fields not set here stay zero.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ScreenshotFile, NamesCarryTheLocalTimeAndACountWithinTheSecond) {
    const std::tm t = at(2026, 3, 7, 9, 5, 2);
    EXPECT_EQ(screenshotFileName(t), "vantreval-20260307-090502.png");
    EXPECT_EQ(screenshotFileName(t, 2), "vantreval-20260307-090502-2.png");
    EXPECT_EQ(screenshotFileName(t, 11), "vantreval-20260307-090502-11.png");
    // Second 60 is a leap second, which std::tm allows; it must be printed as it stands, not
    // carried into the next year.
    EXPECT_EQ(screenshotFileName(at(1999, 12, 31, 23, 59, 60)), "vantreval-19991231-235960.png");
}

// Three pictures in one second, beside a file of the player's: three new
// files, each its own picture, the player's file untouched.
TEST(ScreenshotFile, NeverOverwritesAFileOfTheSameSecond) {
    const TempTree tree;
    const std::tm t = at(2026, 12, 15, 17, 30, 0);
    // Count 2 is taken before the first picture is written, so the numbering has to step over it:
    // no count, then 3, then 4.
    tree.write("screenshots/vantreval-20261215-173000-2.png", "the player's own");
    std::ostringstream messages;
    std::vector<std::filesystem::path> written;
    for (std::uint8_t shade : {10, 20, 30}) {
        // 3 by 2 pixels of 3 bytes, all the same shade, so the first decoded byte tells which
        // picture a file holds.
        const std::vector<std::uint8_t> rgb(3 * 2 * 3, shade);
        const auto path = writeScreenshot(tree.path(), t, 3, 2, rgb, messages);
        ASSERT_TRUE(path);
        written.push_back(*path);
        const DecodedImage image = decodeImage(path->string(), [](int) { return 3; });
        ASSERT_TRUE(image);
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels.get()[0], shade);
    }
    EXPECT_EQ(messages.str(), "");
    const std::filesystem::path shots = tree.path() / "screenshots";
    EXPECT_EQ(written[0], shots / "vantreval-20261215-173000.png");
    EXPECT_EQ(written[1], shots / "vantreval-20261215-173000-3.png");
    EXPECT_EQ(written[2], shots / "vantreval-20261215-173000-4.png");
    EXPECT_EQ(testing::readFile(shots / "vantreval-20261215-173000-2.png"), "the player's own");
}

TEST(ScreenshotFile, AFailureIsOneLineAndNoPath) {
    const TempTree tree;
    const std::string blocker = tree.write("blocker", "x");
    tree.write("full/screenshots", "a file where the directory goes");
    // 12 bytes, enough for 2 by 2 pixels; the zero-width case gets the same buffer, so only its
    // width is wrong.
    const std::vector<std::uint8_t> rgb(3 * 2 * 2, 0);
    const struct {
        const char* name;
        std::filesystem::path directory;
        int width;
    } cases[] = {
        {"data directory is a file", blocker, 2},
        {"screenshots is a file", tree.path() / "full", 2},
        {"no pixels", tree.path(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        EXPECT_FALSE(
            writeScreenshot(c.directory, at(2026, 1, 1, 0, 0, 0), c.width, 2, rgb, messages));
        const std::string text = messages.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

} // namespace
} // namespace vantreval
