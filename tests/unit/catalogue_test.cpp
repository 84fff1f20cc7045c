// The catalogues against the sources: the template the build made holds every
// marked text, each shipped catalogue translates all of it with the same
// placeholders, and no text the HUD draws is left unmarked.
#include "hud/interface_font.h"
#include "render/text_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body of a C string literal as the compiler reads it (the escapes the
// game's texts use).
std::string unescaped(const std::string& body) {
    std::string text;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const char next = body[++i];
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return text;
}

// msgid -> msgstr of a .po or .pot file (written without wrapping, but a
// multi-line entry is joined all the same).
std::map<std::string, std::string> readCatalogue(const fs::path& path) {
    std::map<std::string, std::string> entries;
    std::ifstream in(path);
    std::string line, id, str;
    std::string* field = nullptr;
    const auto flush = [&] {
        if (!id.empty()) entries[id] = str;
        id.clear();
        str.clear();
        field = nullptr;
    };
    const auto quoted = [](const std::string& text) {
        const size_t open = text.find('"'), close = text.rfind('"');
        return unescaped(text.substr(open + 1, close - open - 1));
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            id = quoted(line);
            field = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = quoted(line);
            field = &str;
        } else if (!line.empty() && line[0] == '"' && field) {
            *field += quoted(line);
        } else if (line.empty()) {
            flush();
        }
    }
    flush();
    return entries;
}

// Each literal marked by the game's marks in `source`, with the call's name.
std::vector<std::string> markedTexts(const std::string& source) {
    static const std::regex mark(R"re(\b(?:tr|trFill|trLabel|N_)\(\s*"((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> texts;
    for (auto m = std::sregex_iterator(source.begin(), source.end(), mark);
         m != std::sregex_iterator(); ++m)
        texts.push_back(unescaped((*m)[1].str()));
    return texts;
}

// Literals in `source` that could reach the screen unmarked: every literal
// with a letter outside printf's directives, unless it is marked, an ImGui id
// ("##..."), a placeholder's name ({"key", ...}), the id of a table, a tab
// bar or a page, the name of a window drawn without a title bar, or a line
// for the console (streamed with <<, which stays English).
std::vector<std::string> unmarkedTexts(const std::string& source) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex directive(R"(%[-+ #0-9.*]*[a-zA-Z%])");
    static const std::regex letter("[A-Za-z]");
    static const std::regex markedBefore(R"re(\b(?:tr|trFill|trLabel|N_)\(\s*$)re");
    static const std::regex idCallBefore(
        R"re(\b(?:BeginTable|TableSetupColumn|BeginTabBar|beginPage|PushID|BeginChild)\(\s*$)re");
    static const std::regex windowBefore(R"re(\bBegin\(\s*$)re");
    static const std::regex streamed(R"re(<<\s*$)re");
    std::vector<std::string> found;
    const std::string& all = source;
    for (auto m = std::sregex_iterator(all.begin(), all.end(), literal);
         m != std::sregex_iterator(); ++m) {
        const size_t at = static_cast<size_t>(m->position());
        const size_t newline = all.rfind('\n', at);
        const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
        const std::string lead = all.substr(lineStart, at - lineStart);
        if (lead.find("//") != std::string::npos || lead.rfind("#include", 0) == 0) continue;
        const std::string body = (*m)[1].str();
        const std::string words = std::regex_replace(body, directive, "");
        if (!std::regex_search(words, letter) || body.rfind("#", 0) == 0) continue;
        const std::string head = all.substr(at >= 80 ? at - 80 : 0, at >= 80 ? 80 : at);
        if (std::regex_search(head, markedBefore) || std::regex_search(head, idCallBefore) ||
            std::regex_search(head, streamed))
            continue;
        const size_t end = all.find(';', at);
        const std::string rest = all.substr(at, end - at);
        if (std::regex_search(head, windowBefore) && rest.find("NoTitleBar") != std::string::npos)
            continue;
        const std::string afterLiteral = all.substr(at + m->length(), 2);
        const std::string justBefore = lead.substr(lead.find_last_not_of(' ') == std::string::npos
                                                       ? 0
                                                       : lead.find_last_not_of(' '));
        if (justBefore == "{" && afterLiteral.rfind(",", 0) == 0) continue;
        found.push_back(body);
    }
    return found;
}

const fs::path sourceDir(VANTREVAL_SOURCE_DIR);
const fs::path templatePath = fs::path(VANTREVAL_BINARY_DIR) / "po" / "vantreval.pot";

TEST(CatalogueTemplate, HoldsEveryMarkedText) {
    const std::map<std::string, std::string> pot = readCatalogue(templatePath);
    ASSERT_GT(pot.size(), 100u) << templatePath;
    size_t marked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir / "src")) {
        if (!entry.is_regular_file()) continue;
        for (const std::string& text : markedTexts(readAll(entry.path()))) {
            ++marked;
            EXPECT_TRUE(pot.count(text)) << entry.path() << ": \"" << text << "\"";
        }
    }
    EXPECT_GT(marked, 100u);
}

TEST(CatalogueTemplate, TheScanFindsAnUnmarkedTextAndPassesTheMarkedOnes) {
    const std::string sample = R"(
        ImGui::Begin(trLabel("Options").c_str(), nullptr, flags);
        ImGui::TextUnformatted("Brand new line");
        ImGui::Begin("Notice", nullptr,
                     flags | ImGuiWindowFlags_NoTitleBar);
        ImGui::Begin("Titled", nullptr, flags);
        ImGui::TableSetupColumn("label", 0, 1.0f);
        checkbox(N_("Full screen"), value);
        ImGui::Text("%s", text); // "words in a comment"
        std::string id = "##bind" + name;
        trFill("{seconds} s", {{"seconds", figure}});
        slider(N_("Stick"), v, 0.0f, 1.0f, "%.2f");
        std::cout << "HUD: a console line" << std::endl;
    )";
    EXPECT_EQ(unmarkedTexts(sample), (std::vector<std::string>{"Brand new line", "Titled"}));
}

TEST(CatalogueTemplate, EveryTextTheHudDrawsIsMarked) {
    for (const auto& entry : fs::directory_iterator(sourceDir / "src" / "hud")) {
        if (entry.path().extension() != ".cpp") continue;
        for (const std::string& text : unmarkedTexts(readAll(entry.path())))
            ADD_FAILURE() << entry.path().filename() << ": \"" << text
                          << "\" is drawn but not marked with tr()";
    }
}

// {names} and printf directives of a text, in order.
std::multiset<std::string> slots(const std::string& text) {
    static const std::regex slot(R"(\{[a-z_]+\}|%[-+ #0-9.*]*[a-zA-Z%])");
    std::multiset<std::string> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), slot);
         m != std::sregex_iterator(); ++m)
        found.insert(m->str());
    return found;
}

TEST(Catalogues, TranslateEveryTextWithItsPlaceholders) {
    const std::map<std::string, std::string> pot = readCatalogue(templatePath);
    std::ifstream linguas(sourceDir / "po" / "LINGUAS");
    std::vector<std::string> languages;
    for (std::string code; linguas >> code;)
        languages.push_back(code);
    EXPECT_EQ(languages, (std::vector<std::string>{"de", "es", "fr"}));
    for (const std::string& language : languages) {
        const fs::path path = sourceDir / "po" / (language + ".po");
        const std::map<std::string, std::string> po = readCatalogue(path);
        EXPECT_TRUE(fs::exists(fs::path(VANTREVAL_BINARY_DIR) / "locale" / language /
                               "LC_MESSAGES" / "vantreval.mo"))
            << language;
        for (const auto& [id, unused] : pot) {
            const auto found = po.find(id);
            if (found == po.end() || found->second.empty()) {
                ADD_FAILURE() << path.filename() << " does not translate \"" << id << "\"";
                continue;
            }
            EXPECT_EQ(slots(found->second), slots(id))
                << path.filename() << ": \"" << id << "\" -> \"" << found->second << "\"";
        }
        for (const auto& [id, unused] : po)
            EXPECT_TRUE(pot.count(id)) << path.filename() << " still has \"" << id << "\"";
    }
}

// The report a translator reads: each character of a language's texts that
// the interface's font lacks (it would show as the replacement glyph), with
// the text it is in. The shipped languages need none.
TEST(Catalogues, EveryCharacterOfEachLanguageIsInTheInterfacesFont) {
    using vantreval::interfaceFontCovers;
    for (const std::string language : {"de", "es", "fr"}) {
        std::ostringstream missing;
        for (const auto& [id, text] : readCatalogue(sourceDir / "po" / (language + ".po")))
            for (const char32_t c : vantreval::decodeUtf8(text))
                if (!interfaceFontCovers(c))
                    missing << "  U+" << std::hex << std::uppercase << unsigned(c) << std::dec
                            << " in \"" << text << "\"\n";
        EXPECT_EQ(missing.str(), "") << language << ".po has characters the font lacks:\n"
                                     << missing.str();
    }
    // What it would report: a Cyrillic letter, a CJK character, a curly quote.
    for (const char32_t c : {U'\u0416', U'\u6587', U'\u201C'})
        EXPECT_FALSE(interfaceFontCovers(c)) << unsigned(c);
    for (const char32_t c : {U'a', U'\u00FC', U'\u0153', U'\uFFFD'})
        EXPECT_TRUE(interfaceFontCovers(c)) << unsigned(c);
}

} // namespace
