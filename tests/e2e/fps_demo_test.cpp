// The real-window frame-rate script, briefly: standing a few seconds in a tiny
// window, its summary lines must be well formed.
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using vantreval::testing::runChild;

// The output's line that starts with `prefix`, or an empty string.
std::string lineStartingWith(const std::string& out, const std::string& prefix) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

TEST(FpsDemo, ShortStandPrintsWellFormedFigures) {
    const auto result =
        runChild("/usr/bin/env",
                 {"BUILD_DIR=" VANTREVAL_BINARY_DIR, "bash",
                  VANTREVAL_SOURCE_DIR "/tools/fps-demo.sh", "160x90", "--stand", "2"},
                 VANTREVAL_BINARY_DIR, 120s);
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::string& out = result.output;

    // Every field read, and nothing after the last one.
    const std::string figures = lineStartingWith(out, "fps 160x90 standing: ");
    double median = 0.0, p10 = 0.0;
    int seconds = 0, used = 0;
    ASSERT_EQ(std::sscanf(figures.c_str(),
                          "fps 160x90 standing: median %lf, 10th percentile %lf over %d s%n",
                          &median, &p10, &seconds, &used),
              3)
        << out;
    EXPECT_EQ(static_cast<std::size_t>(used), figures.size()) << out;
    EXPECT_GT(p10, 0.0) << out;
    EXPECT_GE(median, p10) << out;
    EXPECT_GE(seconds, 1) << out;

    // The shipped low profile moves its scale and reports it on exit.
    const std::string scale = lineStartingWith(out, "Render scale: ");
    double average = 0.0, last = 0.0;
    used = 0;
    ASSERT_EQ(
        std::sscanf(scale.c_str(), "Render scale: average %lf, last %lf%n", &average, &last, &used),
        2)
        << out;
    EXPECT_EQ(static_cast<std::size_t>(used), scale.size()) << out;
    for (const double s : {average, last}) {
        EXPECT_GT(s, 0.0) << out;
        EXPECT_LE(s, 1.0) << out;
    }
    // Standing ends with Escape: no win, a normal exit.
    EXPECT_EQ(lineStartingWith(out, "won: "), "won: no") << out;
    EXPECT_EQ(lineStartingWith(out, "exit status: "), "exit status: 0") << out;
}

} // namespace
