// The translation layer: placeholders filled by name, figures that never
// take the locale's comma, and the language picked through libc's gettext
// from the catalogues the build compiled into build/locale.
#include "framework/translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

TEST(Placeholders, AreFilledByNameWhereverTheyStand) {
    struct Case {
        const char* pattern;
        const char* filled;
    } const cases[] = {
        {"{key} moved from {from} to {to}; {from} has no key now.",
         "F3 moved from Pause to Jump; Pause has no key now."},
        {"{to} <- {key}", "Jump <- F3"},  // another order, as a translation may need
        {"no placeholders", "no placeholders"},
        {"{unknown} stays", "{unknown} stays"}, // a slip shows instead of vanishing
        {"an open { brace", "an open { brace"},
        {"{key}{key}", "F3F3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(c.pattern, {{"key", "F3"}, {"from", "Pause"}, {"to", "Jump"}}),
                  c.filled)
            << c.pattern;
    // A value is put in as it is, never read for placeholders of its own.
    EXPECT_EQ(fillPlaceholders("{a}", {{"a", "{b}"}, {"b", "x"}}), "{b}");
}

TEST(FigureText, IsWhatPrintfWritesUnderTheCLocale) {
    for (const double value : {0.0, 0.5, 12.345, 59.999, 1234.5, 0.005})
        for (const int decimals : {0, 1, 2}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            EXPECT_EQ(figureText(value, decimals), expected) << value << " " << decimals;
        }
}

// Each test starts from, and leaves, the system's language under the C
// locale with no LANGUAGE: the texts as written.
class Language : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* language = std::getenv("LANGUAGE")) saved_ = language;
        unsetenv("LANGUAGE");
    }
    void TearDown() override {
        if (saved_)
            setenv("LANGUAGE", saved_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
        startTranslations(locale_, "", messages_);
    }
    const std::filesystem::path locale_ = std::filesystem::path(VANTREVAL_BINARY_DIR) / "locale";
    std::ostringstream messages_;

private:
    std::optional<std::string> saved_;
};

TEST_F(Language, AChosenOneIsUsedEvenUnderTheCLocale) {
    // gettext reads no LANGUAGE under the C locale, which is what a game
    // started without LANG has; the choice must win all the same.
    setenv("LC_ALL", "C", 1);
    startTranslations(locale_, "de", messages_);
    EXPECT_STREQ(tr("Resume"), "Weiterspielen");
    EXPECT_EQ(trFill("{action} is now on {key}.", {{"action", tr("Jump")}, {"key", "F3"}}),
              "Springen liegt jetzt auf F3.");
    startTranslations(locale_, "fr", messages_);
    EXPECT_STREQ(tr("Resume"), "Reprendre"); // a change is taken at once
    startTranslations(locale_, "en", messages_);
    EXPECT_STREQ(tr("Resume"), "Resume");
    unsetenv("LC_ALL");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(Language, TheSystemsUnderTheCLocaleIsTheTextAsWritten) {
    setenv("LC_ALL", "C", 1);
    setenv("LANGUAGE", "de", 1);
    startTranslations(locale_, "", messages_);
    EXPECT_STREQ(tr("Resume"), "Resume");
    EXPECT_EQ(trLabel("Paused"), "Paused"); // the window's id as before
    unsetenv("LC_ALL");
}

TEST_F(Language, OneWithoutACatalogueIsReportedAndTheSystemsIsUsed) {
    setenv("LC_ALL", "C", 1);
    startTranslations(locale_, "xx", messages_);
    EXPECT_STREQ(tr("Resume"), "Resume");
    EXPECT_NE(messages_.str().find("language = xx is not a language with a catalogue"),
              std::string::npos);
    startTranslations(locale_, "../de", messages_); // a code names a directory of the catalogues'
    EXPECT_STREQ(tr("Resume"), "Resume");
    unsetenv("LC_ALL");
}

TEST_F(Language, LeavesTheFiguresLocaleAlone) {
    std::setlocale(LC_NUMERIC, "C");
    startTranslations(locale_, "de", messages_);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // A translated title keeps the English text as its id.
    EXPECT_EQ(trLabel("Paused"), "Pausiert###Paused");
}

TEST(LocaleDirectory, IsTheBuildTreesElseTheInstalledOne) {
    const std::filesystem::path build(VANTREVAL_BINARY_DIR);
    EXPECT_EQ(findLocaleDirectory(build, "../../share/locale"), (build / "locale").lexically_normal());
    EXPECT_EQ(findLocaleDirectory(build / "po", "../locale"), (build / "locale").lexically_normal());
    EXPECT_EQ(findLocaleDirectory(build / "po", "no/such/place"), std::filesystem::path());
    EXPECT_EQ(findLocaleDirectory({}, "locale"), std::filesystem::path());
}

} // namespace
} // namespace vantreval
