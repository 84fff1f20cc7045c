// The real-window frame-rate script, briefly: standing a few seconds in a tiny
// window, its summary lines must be well formed.
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using namespace std::chrono_literals;
using vantreval::testing::runChild;

TEST(FpsDemo, ShortStandPrintsWellFormedFigures) {
    const auto result =
        runChild("/usr/bin/env",
                 {"BUILD_DIR=" VANTREVAL_BINARY_DIR, "bash",
                  VANTREVAL_SOURCE_DIR "/tools/fps_demo.sh", "160x90", "--stand", "2"},
                 VANTREVAL_BINARY_DIR, 120s);
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::string& out = result.output;
    const std::string number = R"(([0-9]+(\.[0-9]+)?))";
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(out, match,
                          std::regex("^fps 160x90 standing: median " + number +
                                         ", 10th percentile " + number + " over ([0-9]+) s$",
                                     std::regex::multiline)))
        << out;
    const double median = std::stod(match[1]);
    const double p10 = std::stod(match[3]);
    EXPECT_GT(p10, 0.0) << out;
    EXPECT_GE(median, p10) << out;
    EXPECT_GE(std::stoi(match[5]), 1) << out;

    // The shipped low profile moves its scale and reports it on exit.
    ASSERT_TRUE(
        std::regex_search(out, match,
                          std::regex("^Render scale: average " + number + ", last " + number + "$",
                                     std::regex::multiline)))
        << out;
    for (int group : {1, 3}) {
        EXPECT_GT(std::stod(match[group]), 0.0) << out;
        EXPECT_LE(std::stod(match[group]), 1.0) << out;
    }
    // Standing ends with Escape: no win, a normal exit.
    EXPECT_TRUE(std::regex_search(out, std::regex("^won: no$", std::regex::multiline))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("^exit status: 0$", std::regex::multiline)))
        << out;
}

} // namespace
