// The panels in other languages, read back from the overlay's own list of the
// texts it drew: German reads as German; the pseudo-language (every text
// accented and 40 % longer) fits every text in its box, every window in the
// screen, and finds every character in the fonts, at 1280 x 720 and 800 x 600.
// The pause and options panels are written under build/look/ to be looked at.
#include "app/control_names.h"
#include "app/game/scene_content.h"
#include "app/game_bindings.h"
#include "app/keys/key_table.h"
#include "app/options/options_panel_state.h"
#include "framework/translation.h"
#include "hud/drawn_texts.h"
#include "hud/hud.h"
#include "hud/options_panel.h"
#include "hud/overlay_panels.h"
#include "render/text_renderer.h"
#include "support/frame_capture.h"
#include "support/gl_context.h"
#include "support/sample_options_view.h"
#include "support/pseudo_language.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

// One language for the test's life; the texts as written afterwards.
class InLanguage {
public:
    InLanguage(const std::filesystem::path& locale, const char* code) {
        // The stream gathers what startTranslations reports, so a test can require that loading a
        // catalogue went without a word.
        startTranslations(locale, code, messages_);
    }
    // This body runs before messages_ is destroyed, so the stream can still be written to. The
    // empty path and code keep a later test in the same process from inheriting this language.
    ~InLanguage() { startTranslations({}, "", messages_); }
    std::string messages() const { return messages_.str(); }

private:
    std::ostringstream messages_;
};

struct Panel {
    std::string name;
    std::function<void(Hud&, int, int)> draw; // one frame's ImGui calls
};

// Each entry draws one frame when called, so drawSettled can treat all panels alike. The names
// serve as lookup keys in the German test and as parts of the pictures' file names.
std::vector<Panel> panels() {
    std::vector<Panel> all;
    all.push_back({"pause", [](Hud&, int w, int h) {
                       drawPausePanel(pauseKeys(defaultKeyTable()), w, h);
                   }});
    for (const OptionsPage page : {OptionsPage::display, OptionsPage::controls, OptionsPage::sound}) {
        // Indexed by the enum's value, so the order here must follow OptionsPage.
        const char* names[] = {"display", "controls", "sound"};
        // Copying a std::function copies its captures; the shared pointer keeps all copies of this
        // entry on one state, which also carries the open page from frame to frame.
        auto state = std::make_shared<OptionsPanelState>();
        state->turnTo = page;
        all.push_back({std::string("options_") + names[static_cast<int>(page)],
                       [state, page](Hud&, int w, int h) {
                           // Asks for the page again in each frame that begins on another one.
                           if (state->page != page) state->turnTo = page;
                           drawOptionsPanel(testing::sampleOptionsView(), *state, w, h);
                       }});
    }
    all.push_back({"keep", [](Hud&, int w, int h) {
                       OptionsView view = testing::sampleOptionsView();
                       view.keepSecondsLeft = 12;
                       OptionsPanelState state;
                       drawOptionsPanel(view, state, w, h);
                   }});
    // The HUD's windows, the fixed-size FPS window among them.
    all.push_back({"hud", [](Hud& hud, int w, int h) { hud.draw(2, w, h, 75, 0, 0, 59.9f, 83.25); }});
    all.push_back({"controls_and_notice", [](Hud&, int w, int h) {
                       // The controls panel has to come first, because the notice is placed by the
                       // value it returns.
                       const float top = drawControlsPanel(controlLines(defaultKeyTable(), false), w, h);
                       drawNotice(tr("Sound muted (M)"), w, h, top);
                   }});
    return all;
}

// Draws `panel` for a few frames (auto-sized windows settle after one) and
// returns the texts of the last.
std::vector<DrawnText> drawSettled(Hud& hud, const Panel& panel, int w, int h) {
    for (int i = 0; i < 3; ++i) {
        glClearColor(0.25f, 0.3f, 0.35f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hud.beginFrame();
        panel.draw(hud, w, h);
        // The third frame stays open: its texts and windows are read before the hud.render() at
        // the end finishes it.
        if (i == 2) break;
        hud.render();
    }
    std::vector<DrawnText> texts = drawnTexts();
    // Every window shown lies inside the screen, without a sideways scroll.
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        // ImGui keeps the windows of earlier panels in this list, since one Hud draws them all.
        // Active picks those begun in this frame; Hidden leaves out those not shown yet, such as a
        // window still being measured.
        if (!window->Active || window->Hidden) continue;
        // ImGui opens this fallback window by itself in each frame. Searching backwards from
        // position 0 makes rfind a prefix test.
        if (std::string(window->Name).rfind("Debug##", 0) == 0) continue;
        EXPECT_GE(window->Pos.x, 0.0f) << window->Name;
        EXPECT_GE(window->Pos.y, 0.0f) << window->Name;
        // Half a pixel is allowed for rounding: on a screen 800 wide a right edge at 800.5 passes
        // and one at 801 fails.
        EXPECT_LE(window->Pos.x + window->Size.x, float(w) + 0.5f) << window->Name;
        EXPECT_LE(window->Pos.y + window->Size.y, float(h) + 0.5f) << window->Name;
        EXPECT_FALSE(window->ScrollbarX) << window->Name;
    }
    // Callers read the framebuffer back for their pictures after this function returns, so the
    // last frame has to be rendered by then.
    hud.render();
    return texts;
}

// Whole texts are compared, so "Optionen" is not found in "Optionen (F10)".
bool hasText(const std::vector<DrawnText>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const DrawnText& t) { return t.text == wanted; });
}

TEST(TranslatedPanels, GermanReadsAsGerman) {
    // Declared first, so the language is set before any panel is drawn and is reset only after the
    // Hud and the context are gone.
    const InLanguage german(std::filesystem::path(VANTREVAL_BINARY_DIR) / "locale", "de");
    testing::GlContext context(1280, 720);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    const std::vector<Panel> all = panels();
    // The name must be one that panels() gives, as the search result is used directly. The picture
    // is taken after drawSettled has rendered, so it shows the frame the texts came from.
    const auto drawn = [&](const char* name) {
        const auto panel = std::find_if(all.begin(), all.end(),
                                        [&](const Panel& p) { return p.name == name; });
        std::vector<DrawnText> texts = drawSettled(hud, *panel, 1280, 720);
        testing::writeFramePng(look / (std::string("german_") + name + ".png"), 1280, 720);
        return texts;
    };
    const std::vector<DrawnText> pause = drawn("pause");
    for (const char* text : {"Pausiert", "Weiterspielen (F3)", "Optionen (F10)", "Steuerung (F4)",
                             "Beenden (Esc)"})
        EXPECT_TRUE(hasText(pause, text)) << text;
    const std::vector<DrawnText> display = drawn("options_display");
    for (const char* text : {"Optionen", "Anzeige", "Vollbild", "Sprache", "Übernehmen", "Zurück"})
        EXPECT_TRUE(hasText(display, text)) << text;
    const std::vector<DrawnText> controls = drawn("options_controls");
    for (const char* text : {"Mausempfindlichkeit", "Vorwärts gehen", "Leertaste, Gamepad A", "Anzeige"})
        EXPECT_TRUE(hasText(controls, text)) << text;
    // Finding the German text does not rule out an English one beside it, so the source text must
    // also be absent.
    EXPECT_FALSE(hasText(controls, "Mouse sensitivity"));
    hud.shutdown();
}

TEST(TranslatedPanels, ThePseudoLanguageFitsEveryBoxAndEveryGlyphIsThere) {
    const InLanguage pseudo(testing::pseudoLocaleDirectory(), testing::pseudoLanguage);
    // Loading must report nothing and a known text must really change. With the catalogue unused,
    // the shorter English texts could pass the checks below without testing the fit.
    ASSERT_EQ(pseudo.messages(), "");
    ASSERT_STRNE(tr("Resume"), "Resume") << "the pseudo catalogue is not in use";
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        testing::GlContext context(w, h);
        ASSERT_TRUE(context.ok());
        Hud hud;
        ASSERT_TRUE(hud.initialise(context.window()));
        // The list is built anew for each size, so the options pages start from a fresh state.
        for (const Panel& panel : panels()) {
            const std::string name = panel.name + "_" + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(name);
            const std::vector<DrawnText> texts = drawSettled(hud, panel, w, h);
            EXPECT_FALSE(texts.empty());
            const ImFont* font = ImGui::GetFont();
            // Of the HUD's windows, the FPS window's text is held here (the
            // fixed windows' titles are cut at small sizes in English too).
            const std::string fps = trFill("FPS: {fps}", {{"fps", figureText(59.9, 1)}});
            for (const DrawnText& text : texts) {
                // Other panels have all their texts held to their room, the hud panel only its FPS
                // line. That line is matched as a whole, so the 59.9 above must stay equal to the
                // figure panels() hands to hud.draw. A text 100 wide still passes in a room of
                // 99.5.
                if (panel.name != "hud" || text.text == fps)
                    EXPECT_LE(text.width, text.room + 0.5f) << "\"" << text.text << "\" is cut";
                // FindGlyph would hand back the fallback glyph for a missing character; this
                // variant returns null, which fails the check.
                for (const char32_t c : decodeUtf8(text.text))
                    EXPECT_TRUE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)))
                        << "\"" << text.text << "\": U+" << std::hex << unsigned(c);
            }
            // The prefix test takes in the three options pages, giving names such as
            // pseudo_options_sound_800x600.png.
            if (panel.name == "pause" || panel.name.rfind("options_", 0) == 0)
                testing::writeFramePng(look / ("pseudo_" + name + ".png"), w, h);
        }
        // The context is still alive here; it is destroyed at the end of this pass.
        hud.shutdown();
    }
}

// The screen's own font draws the hint and the win screen in it too.
TEST(TranslatedPanels, TheScreenFontHasThePseudoLanguagesCharacters) {
    const InLanguage pseudo(testing::pseudoLocaleDirectory(), testing::pseudoLanguage);
    // The size hardly matters, as nothing is drawn: the context is there for loadFont().
    testing::GlContext context(64, 64);
    ASSERT_TRUE(context.ok());
    // Has to come before the character checks, which look in glyphs.
    ASSERT_TRUE(loadFont());
    std::vector<std::string> texts = {std::string(scene::winText(1280, 720).text),
                                      std::string(scene::hintText(1280, 720).text)};
    for (const scene::OwnedScreenText& line : scene::winFigures(1280, 720, 61.5f, 70.0f, false, 3.0f))
        texts.push_back(line.text);
    for (const std::string& text : texts) {
        // In UTF-8 the byte C3 begins the characters U+00C0 to U+00FF; é, for one, is C3 A9.
        EXPECT_NE(text.find("\xc3"), std::string::npos) << text; // accented
        for (const char32_t c : decodeUtf8(text))
            EXPECT_TRUE(glyphs.count(c)) << text << ": U+" << std::hex << unsigned(c);
    }
}

} // namespace
} // namespace vantreval
