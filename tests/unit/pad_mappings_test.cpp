// Checking mapping lines before they reach the windowing library, and
// gathering them from the environment and the player's config directory.
#include "app/pad/pad_mappings.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vantreval {
namespace {

// Exactly 32 hexadecimal digits, as the check demands. The GUID rows in the table are this string
// with one digit cut, one added, or a "g" in place of the last.
const std::string guid = "030000005e0400008e02000010010000";
// Has no blanks at either end and keeps its closing comma, so the tests can compare it whole with
// what the check hands back.
const std::string good = guid + ",Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,";

// One row of the table; for kinds other than bad, the problem text stays empty and is not looked
// at.
struct LineCase {
    std::string line;
    MappingLineCheck::Kind kind;
    const char* problem; // a part of the reported problem, for bad lines
};

TEST(PadMappingLine, Table) {
    // Several rows sit right at a limit: a name of 128 characters is refused here while 127 pass
    // at the end of the test, and the last row comes to 32 + 10 + 1000 + 4 = 1046 characters
    // against a limit of 1023.
    const LineCase cases[] = {
        {good, MappingLineCheck::mapping, ""},
        {"  " + good + "\r", MappingLineCheck::mapping, ""},
        {guid + ",Pad,a:b0", MappingLineCheck::mapping, ""}, // no comma at the end
        {guid + ",Pad,hint:!SDL_HINT:=1,a:b0,", MappingLineCheck::mapping, ""},
        {"", MappingLineCheck::nothing, ""},
        {"   \t", MappingLineCheck::nothing, ""},
        {"# Linux pads", MappingLineCheck::nothing, ""},
        {"030000005e0400008e0200001001000,Pad,a:b0,", MappingLineCheck::bad, "GUID"},   // 31
        {"030000005e0400008e02000010010000a,Pad,a:b0,", MappingLineCheck::bad, "GUID"}, // 33
        {"030000005e0400008e0200001001000g,Pad,a:b0,", MappingLineCheck::bad, "GUID"},
        {"xinput,XInput Controller,a:b0,", MappingLineCheck::bad, "GUID"},
        {guid, MappingLineCheck::bad, "no name"},
        {guid + ",,a:b0,", MappingLineCheck::bad, "no name"},
        {guid + ",Pad", MappingLineCheck::bad, "no key:value pairs"},
        {guid + ",Pad,,", MappingLineCheck::bad, "no key:value pairs"},
        {guid + ",Pad,a:b0,b1,", MappingLineCheck::bad, "\"b1\" is not a key:value pair"},
        {guid + ",Pad,:b0,", MappingLineCheck::bad, "\":b0\""},
        {guid + ",Pad,a:,", MappingLineCheck::bad, "\"a:\""},
        {guid + ",Pad,left x:a0,", MappingLineCheck::bad, "blank"},
        {guid + "," + std::string(128, 'N') + ",a:b0,", MappingLineCheck::bad, "name is longer"},
        {guid + ",Pad,a:b0," + std::string(1000, 'x') + ":b1,", MappingLineCheck::bad,
         "longer than 1023"},
    };
    for (const LineCase& c : cases) {
        const MappingLineCheck check = checkMappingLine(c.line);
        EXPECT_EQ(check.kind, c.kind) << c.line;
        if (c.kind == MappingLineCheck::bad) {
            // Searches for a fragment only, so the wording around it can change without breaking
            // the table.
            EXPECT_NE(check.problem.find(c.problem), std::string::npos)
                << c.line << "\n -> " << check.problem;
        }
    }
    // Full equality shows that the leading blanks and the carriage return go while the closing
    // comma stays.
    EXPECT_EQ(checkMappingLine("  " + good + "\r").mappingText, good)
        << "blanks around the line are not handed on";
    EXPECT_EQ(checkMappingLine(guid + "," + std::string(127, 'N') + ",a:b0").kind,
              MappingLineCheck::mapping);
}

TEST(PadMappingLines, BadLinesAreReportedByNumberAndSkipped) {
    const std::string text = "# pads\n" + good + "\n\nnot a mapping\n" + guid +
                             ",Second,a:b1,\r\n" + guid + ",Third,a\n";
    std::ostringstream messages;
    const std::vector<std::string> lines = mappingLines(text, "pads.txt", messages);
    // Must stop the test on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], good);
    EXPECT_EQ(lines[1], guid + ",Second,a:b1,");
    EXPECT_EQ(messages.str(),
              "Gamepad mappings: pads.txt line 4: the GUID is not 32 hexadecimal digits; skipped\n"
              "Gamepad mappings: pads.txt line 6: \"a\" is not a key:value pair; skipped\n");
}

TEST(PadMappingLines, EnvironmentFirstThenTheConfigFile) {
    testing::TempTree config;
    config.write(mappingFileName, guid + ",From File,a:b0,\nbroken\n");
    std::ostringstream messages;
    const std::vector<std::string> lines =
        gatherMappingLines(guid + ",From Env,a:b0,\n" + guid, config.path(), messages);
    ASSERT_EQ(lines.size(), 2u);
    // The order matters here: the environment's mapping comes before the file's, and so do its
    // messages.
    EXPECT_NE(lines[0].find("From Env"), std::string::npos);
    EXPECT_NE(lines[1].find("From File"), std::string::npos);
    EXPECT_EQ(messages.str(),
              "Gamepad mappings: SDL_GAMECONTROLLERCONFIG line 2: no name after the GUID; skipped\n"
              "Gamepad mappings: " +
                  config.file(mappingFileName) +
                  " line 2: the GUID is not 32 hexadecimal digits; skipped\n");
}

TEST(PadMappingLines, MissingSourcesAreSilentAnUnreadableFileIsReported) {
    testing::TempTree empty;
    std::ostringstream messages;
    // Both calls share one message stream, so the single check for an empty string covers an unset
    // variable with an empty directory as well as an empty path.
    EXPECT_TRUE(gatherMappingLines(std::nullopt, empty.path(), messages).empty());
    EXPECT_TRUE(gatherMappingLines(std::nullopt, {}, messages).empty());
    EXPECT_EQ(messages.str(), "");

    testing::TempTree odd;
    // A directory under the file's name exists but cannot be read as a file, which tells this case
    // apart from a missing file.
    odd.makeDirectory(mappingFileName);
    const std::vector<std::string> lines = gatherMappingLines(good, odd.path(), messages);
    EXPECT_EQ(lines, std::vector<std::string>{good}) << "the environment's lines still count";
    EXPECT_EQ(messages.str(),
              "Gamepad mappings: " + odd.file(mappingFileName) +
                  " is a directory, not a file; skipped\n");
}

} // namespace
} // namespace vantreval
