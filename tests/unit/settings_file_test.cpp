/*
 * Pins down how settings text is parsed and how typed values are read from it. Most tests build a
 * SettingsFile from a string with fromText and then ask for keys with a default that differs from
 * the expected answer, so a value that was read can be told from a fallback. The SettingsFiles
 * tests go through real files instead and compare what is printed to standard output. parseError
 * is 0 for clean text, the number of the first bad line, or -1 when the file could not be loaded.
 */
#include "framework/settings_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>

using vantreval::SettingsFile;
using vantreval::testing::TempTree;

namespace {

// The text after "k = " and the integer it must give; -77 stands for the default the test passes.
struct IntegerCase {
    const char* value;
    int expected;
};

class SettingsIntegers : public ::testing::TestWithParam<IntegerCase> {};

// GoogleTest finds this by argument-dependent lookup and shows the quoted value in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

TEST_P(SettingsIntegers, ParseLikeStrtolWithBaseZero) {
    const auto settings =
        SettingsFile::fromText(std::string("[s]\nk = ") + GetParam().value + "\n");
    EXPECT_EQ(settings.getInteger("s", "k", -77), GetParam().expected) << GetParam().value;
}

// Base zero lets the prefix choose the base: "010" is octal 8, and "08" stops at the 8, which is
// no octal digit, leaving 0. Text after the digits is ignored, as in "800px"; with no digits at
// all the default is returned. Numbers beyond int are clamped to its limits, not wrapped.
INSTANTIATE_TEST_SUITE_P(Values, SettingsIntegers,
                         ::testing::Values(IntegerCase{"800", 800}, IntegerCase{"800px", 800},
                                           IntegerCase{"010", 8}, IntegerCase{"0x20", 32},
                                           IntegerCase{"08", 0}, IntegerCase{"-5", -5},
                                           IntegerCase{"abc", -77}, IntegerCase{"", -77},
                                           IntegerCase{"99999999999", INT_MAX},
                                           IntegerCase{"-99999999999", INT_MIN}));

struct BooleanCase {
    const char* value;
    int expected; // 0, 1, or -1 for "the default"
};

class SettingsBooleans : public ::testing::TestWithParam<BooleanCase> {};

void PrintTo(const BooleanCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

TEST_P(SettingsBooleans, KnownWordsOrTheDefault) {
    const auto settings =
        SettingsFile::fromText(std::string("[s]\nk = ") + GetParam().value + "\n");
    const int expected = GetParam().expected;
    // Both defaults are tried: with one alone, an unknown word that always gave that same answer
    // would pass unnoticed. For "enabled" the two calls must disagree.
    EXPECT_EQ(settings.getBoolean("s", "k", true), expected == -1 ? true : expected == 1);
    EXPECT_EQ(settings.getBoolean("s", "k", false), expected == -1 ? false : expected == 1);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsBooleans,
                         ::testing::Values(BooleanCase{"TRUE", 1}, BooleanCase{"Yes", 1},
                                           BooleanCase{"on", 1}, BooleanCase{"1", 1},
                                           BooleanCase{"FALSE", 0}, BooleanCase{"no", 0},
                                           BooleanCase{"Off", 0}, BooleanCase{"0", 0},
                                           BooleanCase{"enabled", -1}, BooleanCase{"", -1}));

TEST(SettingsFormat, SectionsAndKeysAreCaseInsensitive) {
    const auto settings = SettingsFile::fromText("[Window]\nWidth = 800\n");
    EXPECT_EQ(settings.getInteger("window", "width", 1), 800);
    EXPECT_EQ(settings.getInteger("WINDOW", "WIDTH", 1), 800);
    EXPECT_EQ(settings.parseError(), 0);
}

// Names are compared with their blanks, so "window" misses this section and gets the default 1.
TEST(SettingsFormat, SpacesInsideBracketsBelongToTheSectionName) {
    const auto settings = SettingsFile::fromText("[ window ]\nwidth = 800\n");
    EXPECT_EQ(settings.getInteger("window", "width", 1), 1);
    EXPECT_EQ(settings.getInteger(" window ", "width", 1), 800);
}

TEST(SettingsFormat, InlineCommentNeedsWhiteSpaceBeforeTheSemicolon) {
    const auto settings = SettingsFile::fromText("[s]\na = 800 ; wide\nb = 800;wide\nc = ;x\n");
    EXPECT_EQ(settings.getString("s", "a", "?"), "800");
    EXPECT_EQ(settings.getString("s", "b", "?"), "800;wide");
    // The integer parser stops at the semicolon, while the boolean parser compares the whole text,
    // finds no known word and returns the default.
    EXPECT_EQ(settings.getInteger("s", "b", 1), 800);
    EXPECT_TRUE(settings.getBoolean("s", "b", true));
    // Debian's inih looks for the comment before it skips the blank after
    // "=", so a value that starts with ";" reads as empty.
    EXPECT_EQ(settings.getString("s", "c", "?"), "");
}

// The joined text is what the typed getters see: the integer parser stops at the line feed and so
// yields the first value, 800, and the boolean getter falls back to its default.
TEST(SettingsFormat, RepeatedKeyJoinsValuesWithLineFeed) {
    const auto settings = SettingsFile::fromText("[s]\nw = 800\nw = 1024\n");
    EXPECT_EQ(settings.getString("s", "w", "?"), "800\n1024");
    EXPECT_EQ(settings.getInteger("s", "w", 1), 800);
    EXPECT_FALSE(settings.getBoolean("s", "w", false));
}

// The indented x line follows a section header, so it is a pair of its own. After "key = a"
// indented lines are added to that value, even one in brackets, until the unindented [t] starts a
// new section.
TEST(SettingsFormat, IndentedLineContinuesOnlyAfterAPair) {
    const auto settings =
        SettingsFile::fromText("[s]\n  x = 1\nkey = a\n  more\n  [not a section]\n[t]\n  y = 2\n");
    EXPECT_EQ(settings.getString("s", "x", "?"), "1");
    EXPECT_EQ(settings.getString("s", "key", "?"), "a\nmore\n[not a section]");
    EXPECT_EQ(settings.getString("t", "y", "?"), "2");
}

// Pairs ahead of the first header are filed under the empty section name. A line is split at its
// first separator, so the second "=" stays in the value "b = c".
TEST(SettingsFormat, PairsBeforeAnySectionAndColonSeparator) {
    const auto settings = SettingsFile::fromText("top = 1\n[s]\nwidth: 800\na = b = c\n");
    EXPECT_EQ(settings.getString("", "top", "?"), "1");
    EXPECT_EQ(settings.getInteger("s", "width", 1), 800);
    EXPECT_EQ(settings.getString("s", "a", "?"), "b = c");
}

TEST(SettingsFormat, EmptyValueIsReturnedAsEmptyNotAsDefault) {
    const auto settings = SettingsFile::fromText("[s]\nk =\n");
    EXPECT_EQ(settings.getString("s", "k", "default"), "");
    EXPECT_EQ(settings.getString("s", "missing", "default"), "default");
}

TEST(SettingsFormat, ErrorLinesAreSkippedAndTheFirstOneIsReported) {
    const auto settings = SettingsFile::fromText("[s]\na = 1\njunk line\n[broken\nb = 2\n");
    EXPECT_EQ(settings.parseError(), 3);
    EXPECT_EQ(settings.getInteger("s", "a", 0), 1);
    EXPECT_EQ(settings.getInteger("s", "b", 0), 2);
}

TEST(SettingsFormat, ByteOrderMarkIsSkipped) {
    const auto settings = SettingsFile::fromText("\xEF\xBB\xBF[s]\nk = 5\n");
    EXPECT_EQ(settings.parseError(), 0);
    EXPECT_EQ(settings.getInteger("s", "k", 0), 5);
}

TEST(SettingsFormat, LongLinesAreReadIn199BytePieces) {
    // A 250-character pair: the first 199 bytes form one line, the rest a
    // second one (an error line: it has no separator).
    const std::string value(250 - 4, 'x');
    const auto settings = SettingsFile::fromText("k = " + value + "\nafter = 1\n");
    EXPECT_EQ(settings.getString("", "k", "?"), std::string(199 - 4, 'x'));
    EXPECT_EQ(settings.parseError(), 2);
    EXPECT_EQ(settings.getInteger("", "after", 0), 1);
}

// Files are found through the asset search, which starts next to the test
// executable (the build directory).
class SettingsFiles : public ::testing::Test {
protected:
    TempTree tree{VANTREVAL_BINARY_DIR};
    // The path from the build directory to a file in the tree, since the search needs a relative
    // name; an absolute one would not test it.
    std::string relative(const std::string& name) const {
        return tree.path().filename().string() + "/" + name;
    }
};

TEST_F(SettingsFiles, MissingFileWarnsOnceAndAnswersDefaults) {
    ::testing::internal::CaptureStdout();
    // The constructor does the loading and the printing, so it has to run between starting and
    // ending the capture.
    const SettingsFile settings(relative("nothing.ini"));
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "ERROR: Failed to load '" + relative("nothing.ini") +
                          "'. Using default values instead.\n");
    EXPECT_EQ(settings.parseError(), -1);
    EXPECT_EQ(settings.getInteger("window", "width", 1920), 1920);
}

TEST_F(SettingsFiles, ExistingFileIsReadSilently) {
    tree.write("window.ini", "; comment\n[window]\nwidth = 320\nfullscreen = yes\n");
    ::testing::internal::CaptureStdout();
    const SettingsFile settings(relative("window.ini"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(settings.getInteger("window", "width", 0), 320);
    EXPECT_TRUE(settings.getBoolean("window", "fullscreen", false));
}

TEST_F(SettingsFiles, HostileFilesEndInDefaultsNotCrashes) {
    std::string junk;
    // 131 is odd, so the sequence passes through all 256 byte values, zero and line feeds
    // included, before it repeats; the junk is the same in each run.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    tree.write("junk.ini", junk);
    // The first piece holds "width = " and 191 nines, far beyond int. The later pieces have no
    // separator and are skipped as bad lines, so height must still be found after them.
    tree.write("long.ini", "[window]\nwidth = " + std::string(10000, '9') + "\nheight = 10\n");
    tree.makeDirectory("folder.ini");

    ::testing::internal::CaptureStdout();
    const SettingsFile junkFile(relative("junk.ini"));
    const SettingsFile longFile(relative("long.ini"));
    const SettingsFile folder(relative("folder.ini"));
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(junkFile.getInteger("window", "width", 1920), 1920);
    EXPECT_EQ(longFile.getInteger("window", "width", 0), INT_MAX); // first piece, clamped
    EXPECT_EQ(longFile.getInteger("window", "height", 0), 10);
    EXPECT_EQ(folder.parseError(), -1);
    // Only the directory counts as not loaded. Bad lines in the other two files print nothing.
    EXPECT_EQ(output, "ERROR: Failed to load '" + relative("folder.ini") +
                          "'. Using default values instead.\n");
}

} // namespace
