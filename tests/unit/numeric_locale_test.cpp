// Settings figures mean the same under a locale that writes 0,5: the game
// reads and writes them without asking the locale.
#include "app/comfort_settings.h"
#include "framework/checked_settings.h"
#include "framework/records_file.h"
#include "framework/settings_file.h"
#include "level/level_plan.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

using testing::TempTree;

// Switches the whole C locale to a German one for the test's life: the
// installed one, else one compiled into a scratch directory from the system's
// locale sources.
class GermanLocale {
public:
    GermanLocale() {
        // The returned pointer refers to storage that a later setlocale may overwrite, so the name
        // is copied into a string before the switch.
        previous_ = std::setlocale(LC_ALL, nullptr);
        // On failure setlocale returns null and leaves the locale as it was, so falling through to
        // the build below starts from the old state.
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + tree_.path().string() +
                                    "/de_DE.UTF-8' >/dev/null 2>&1";
        // A missing localedef or a failed build also ends here with the locale unswitched; the
        // constructor reports nothing, and tests ask active() before relying on the comma.
        if (std::system(command.c_str()) != 0) return;
        // The text behind getenv's pointer may change once setenv runs, so it is copied first.
        const char* old = std::getenv("LOCPATH");
        if (old) oldLocPath_ = old;
        hadLocPath_ = old != nullptr;
        ::setenv("LOCPATH", tree_.path().c_str(), 1);
        // LOCPATH has to be set before this second try, since the C library looks there for the
        // freshly built locale.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        if (hadLocPath_)
            ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    // The active locale writes a decimal comma.
    static bool active() {
        char text[16];
        // printf takes its decimal point from the active C locale, which makes this a direct
        // probe: 0.5 prints as 0,5 under the German one and as 0.5 under the C locale.
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        return std::string(text) == "0,5";
    }

private:
    TempTree tree_;
    std::string previous_;
    std::string oldLocPath_;
    bool hadLocPath_ = false;
};

TEST(NumericLocale, FiguresReadAndWriteTheSameUnderAGermanLocale) {
    const GermanLocale german;
    if (!GermanLocale::active())
        GTEST_SKIP() << "no comma-decimal locale: de_DE.UTF-8 is not installed and localedef "
                        "cannot build it (Debian package locales)";

    // The float comparisons are exact, with no tolerance: a reader that stopped at the point would
    // return 0 here.
    EXPECT_EQ(parseSettingReal("0.5"), 0.5f);
    EXPECT_EQ(parseSettingReal("1e-3"), 1e-3f);
    EXPECT_EQ(parseSettingReal("0,5"), std::nullopt); // a comma is a typo in every locale
    // 0.25 and 97.125 are exact in binary, so the expected text depends on the separator and the
    // number of decimals, not on rounding.
    EXPECT_EQ(formatSettingReal(0.25f), "0.25");
    EXPECT_EQ(formatSettingFixed(97.125, 3), "97.125");

    const SettingsFile file = SettingsFile::fromText(
        "[controls]\nmouse_sensitivity = 0.5\nstick_sensitivity = 2.75\n");
    std::ostringstream messages;
    const ControlSettings controls = readControlSettings(file, messages);
    EXPECT_EQ(controls.mouseSensitivity, 0.5f);
    EXPECT_EQ(controls.stick.radiansPerSecond, 2.75f);
    // An empty stream shows that neither figure was reported as malformed; the same stream then
    // serves the records below.
    EXPECT_EQ(messages.str(), "");

    const TempTree tree;
    ASSERT_TRUE(saveRecords(tree.path(), {12.5f}, messages));
    // The whole file is compared, so a comma or a changed number of decimals would show: 12.5 is
    // written as 12.500.
    EXPECT_EQ(testing::readFile(tree.path() / recordsFileName),
              "; Vantreval's records, kept by the game.\n[records]\nbest_time = 12.500\n");
    EXPECT_EQ(loadRecords(tree.path(), messages).bestTime, 12.5f);
}

TEST(NumericLocale, RealsAreReadWhole) {
    // An empty optional means the text is refused. 1e39 is beyond the largest float, about 3.4e38,
    // and 0x10, inf, nan and a leading space are forms strtof would accept.
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1", 1.0f},  {"+2.5", 2.5f},       {"-0.25", -0.25f},       {".5", 0.5f},
        {"", {}},     {"1.5x", {}},         {"inf", {}},             {"nan", {}},
        {"+-1", {}},  {" 1", {}},           {"1e39", {}},            {"0x10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSettingReal(c.text), c.value);
    }
}

TEST(NumericLocale, ALevelFileReadsTheSameUnderAGermanLocale) {
    // This plan is the reference. Were it first parsed under the German locale, both plans could
    // be misread alike and still compare equal.
    const level::LevelPlan& shipped = level::shippedLevel(); // parsed before the switch
    const GermanLocale german;
    if (!GermanLocale::active()) GTEST_SKIP() << "no comma-decimal locale (see above)";
    const level::PlanParseResult again = level::parseLevelPlan(level::shippedLevelText());
    ASSERT_TRUE(again.plan) << again.error;
    // Equal counts are required before the loop, because one index walks both key lists.
    ASSERT_EQ(again.plan->keyCount(), shipped.keyCount());
    for (std::size_t i = 0; i < shipped.keyCount(); ++i)
        EXPECT_EQ(again.plan->keys[i].position, shipped.keys[i].position) << "key " << i;
    EXPECT_EQ(again.plan->layout.islandTop, shipped.layout.islandTop);
}

} // namespace
} // namespace vantreval
