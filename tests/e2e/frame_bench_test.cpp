// The frame benchmark, briefly: a few frames in a tiny window, and the
// figures it writes must be complete and plausible.
#include "support/child_process.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using namespace std::chrono_literals;
using vantreval::testing::readFile;
using vantreval::testing::runChild;
using vantreval::testing::TempTree;

// The number after "key": inside `json`, or -1 when it is missing.
double figure(const std::string& json, const std::string& path) {
    // path: "section.key" or "key"; "section.key.field" for summaries.
    std::string rest = json;
    // Each part is looked for from just behind the previous match, so "ms.frame.mean" finds "ms",
    // then the first "frame" after it, then the first "mean" after that. The order of the keys in
    // the file therefore matters.
    std::size_t from = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // The quotes and the colon belong to the pattern, so "ms" does not match inside
        // "startup_ms", and a space before the colon would make a key count as missing.
        from = rest.find("\"" + part + "\":", from);
        if (from == std::string::npos) return -1.0;
        // Steps over the name, its two quotes and the colon: 5 characters for "ms".
        from += part.size() + 3;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::smatch match;
    const std::string tail = rest.substr(from);
    // Only white space may stand between the colon and the number; a brace, a quoted string or a
    // word such as false gives -1 as well.
    if (!std::regex_search(tail, match, std::regex(R"(^\s*(-?[0-9.eE+-]+))"))) return -1.0;
    return std::stod(match[1]);
}

TEST(FrameBench, ShortRunWritesWellFormedFigures) {
    const TempTree tree;
    const std::string out = tree.file("figures.json");
    const auto result =
        runChild(VANTREVAL_FRAME_BENCH,
                 {"--width", "96", "--height", "54", "--profile", "low", "--frames", "4",
                  "--warmup", "1", "--floor-frames", "3", "--start-frames", "2", "--out", out},
                 VANTREVAL_BINARY_DIR, 120s);
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("start-up to first frame"), std::string::npos) << result.output;
    const std::string json = readFile(out);
    // An empty text would pass the brace and nan checks below, so the test stops here.
    ASSERT_FALSE(json.empty());

    // Balanced braces, no number that is not one.
    int depth = 0;
    // The depth is checked at every character because "}{" would also end at 0.
    for (char c : json) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << json;
    }
    EXPECT_EQ(depth, 0) << json;
    // This searches the whole text, key names included, so a new key containing "nan" or "inf"
    // would fail here.
    EXPECT_EQ(json.find("nan"), std::string::npos) << json;
    EXPECT_EQ(json.find("inf"), std::string::npos) << json;

    EXPECT_EQ(figure(json, "width"), 96);
    // The one warm-up frame must not be added: 4 is expected, not 5.
    EXPECT_EQ(figure(json, "frames"), 4);
    EXPECT_EQ(figure(json, "start_view_frames"), 2);
    // The low profile's scale moves, within its floor and the window's size.
    EXPECT_EQ(json.find("\"dynamic_render_scale\": false"), std::string::npos) << json;
    for (const char* scale : {"render_scale_average", "render_scale_last"}) {
        EXPECT_GE(figure(json, scale), 0.25) << scale;
        EXPECT_LE(figure(json, scale), 1.0) << scale;
    }
    EXPECT_EQ(figure(json, "quality.samples"), 0); // the low profile's window
    EXPECT_GT(figure(json, "startup_ms"), 0.0);
    EXPECT_GT(figure(json, "peak_rss_mb"), 10.0);
    for (const char* summary :
         {"ms.start_view", "ms.frame", "ms.floor", "gpu_pass_ms.shadow", "gpu_pass_ms.scene",
          "gpu_pass_ms.bloom", "gpu_pass_ms.composite"}) {
        const double mean = figure(json, std::string(summary) + ".mean");
        const double median = figure(json, std::string(summary) + ".median");
        const double p99 = figure(json, std::string(summary) + ".p99");
        EXPECT_GT(mean, 0.0) << summary;
        EXPECT_GT(median, 0.0) << summary;
        // A missing p99 reads as -1 and fails against a positive median.
        EXPECT_GE(p99, median) << summary;
    }
    // Zero is accepted for these steps, unlike the summaries above, while the -1 of a missing key
    // still fails.
    for (const char* step :
         {"player_and_controller", "physics_step", "animator", "rules", "uniform_uploads", "total"})
        EXPECT_GE(figure(json, std::string("cpu_step_ms.") + step + ".mean"), 0.0) << step;
}

} // namespace
