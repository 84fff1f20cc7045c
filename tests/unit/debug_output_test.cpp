/*
 * Pins the text produced for OpenGL debug messages: the names looked up for source, type and
 * severity, the line built from them, and what the callback prints. The full layout of the line is
 * spelled out in the formatting test. The callback test compares its output with the formatter's
 * result instead, so a change of layout needs new expectations in one place.
 */
#include "framework/debug_output.h"

#include <gtest/gtest.h>

namespace {

using vantreval::formatDebugMessage;

TEST(DebugOutput, FormatsTheLine) {
    EXPECT_EQ(formatDebugMessage(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1280,
                                 GL_DEBUG_SEVERITY_HIGH, "bad enum"),
              "OpenGL Error: bad enum [Source = API, Type = Error, Severity = High, ID = 1280]");
    // 4294967295 is the largest 32-bit unsigned value; an id that passed through a signed int
    // would print as -1.
    EXPECT_EQ(formatDebugMessage(0x914E, GL_DEBUG_TYPE_PUSH_GROUP, 4294967295u,
                                 GL_DEBUG_SEVERITY_NOTIFICATION, "hi"),
              "OpenGL Error: hi [Source = Shader Compiler, Type = Unknown, Severity = Unknown, "
              "ID = 4294967295]");
}

struct NameCase {
    // One number goes through both lookups, so a row also states which lookup must not know it:
    // 0x8246 is "API" as a source and "Unknown" as a type.
    GLenum value;
    const char* source;
    const char* type;
};

class DebugNames : public ::testing::TestWithParam<NameCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << std::hex << c.value;
}

TEST_P(DebugNames, CoreAndVendorValues) {
    EXPECT_STREQ(vantreval::debugSourceName(GetParam().value), GetParam().source);
    EXPECT_STREQ(vantreval::debugTypeName(GetParam().value), GetParam().type);
}

// 0x9150 is the one row that both lookups know, and 0x8268 is the one that neither knows.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugNames,
    ::testing::Values(
        NameCase{0x8246, "API", "Unknown"}, NameCase{0x9149, "API", "Unknown"},
        NameCase{0x8247, "Window System", "Unknown"}, NameCase{0x914A, "Window System", "Unknown"},
        NameCase{0x8248, "Shader Compiler", "Unknown"}, NameCase{0x8249, "Third Party", "Unknown"},
        NameCase{0x824A, "Application", "Unknown"}, NameCase{0x914F, "Application", "Unknown"},
        NameCase{0x824B, "Other", "Unknown"}, NameCase{0x9150, "Other", "Other"},
        NameCase{0x824C, "Unknown", "Error"}, NameCase{0x824D, "Unknown", "Deprecated Behavior"},
        NameCase{0x914B, "Unknown", "Deprecated Behavior"},
        NameCase{0x824E, "Unknown", "Undefined Behavior"},
        NameCase{0x914C, "Unknown", "Undefined Behavior"},
        NameCase{0x824F, "Unknown", "Portability"}, NameCase{0x8250, "Unknown", "Performance"},
        NameCase{0x914D, "Unknown", "Performance"}, NameCase{0x8251, "Unknown", "Other"},
        NameCase{0x8268, "Unknown", "Unknown"}));

TEST(DebugOutput, SeverityNames) {
    EXPECT_STREQ(vantreval::debugSeverityName(GL_DEBUG_SEVERITY_HIGH), "High");
    EXPECT_STREQ(vantreval::debugSeverityName(GL_DEBUG_SEVERITY_MEDIUM), "Medium");
    EXPECT_STREQ(vantreval::debugSeverityName(GL_DEBUG_SEVERITY_LOW), "Low");
    EXPECT_STREQ(vantreval::debugSeverityName(GL_DEBUG_SEVERITY_NOTIFICATION), "Unknown");
}

TEST(DebugOutput, CallbackDropsTheTwoNoisyIdsAndPrintsTheRest) {
    for (GLuint id : {131185u, 131218u, 7u}) {
        ::testing::internal::CaptureStdout();
        // The length passed is -1, yet the whole of "note" must come out, so the text has to be
        // read up to its terminating null.
        vantreval::debugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, id,
                                 GL_DEBUG_SEVERITY_LOW, -1, "note", nullptr);
        const std::string output = ::testing::internal::GetCapturedStdout();
        if (id == 7u)
            EXPECT_EQ(output, formatDebugMessage(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 7,
                                                 GL_DEBUG_SEVERITY_LOW, "note") +
                                  "\n");
        else
            EXPECT_EQ(output, "") << id;
    }
}

} // namespace
