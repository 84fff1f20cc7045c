// The settings editor against the settings reader: any file, any change.
// Input: a first line "flags|section|key|value", then the file. Flags: 'p'
// changes a key the file already has (the key's length picks which), 'r'
// takes the key out instead of setting it. Whatever the editor writes, the
// changed key reads back its new value and every other key reads the same;
// it may refuse the file instead, but never change it otherwise.
#include "framework/ini_edit.h"
#include "fuzz_check.h"
#include "support/ini_read_back.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vantreval;

namespace {

std::string field(std::string_view& line) {
    const size_t bar = line.find('|');
    const std::string_view taken = line.substr(0, bar);
    line.remove_prefix(bar == std::string_view::npos ? line.size() : bar + 1);
    return std::string(taken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t feed = input.find('\n');
    if (feed == std::string_view::npos) return 0;
    std::string_view header = input.substr(0, feed);
    const std::string text(input.substr(feed + 1));
    const std::string flags = field(header);
    IniChange change{field(header), field(header), std::string(header)};
    if (flags.find('p') != std::string::npos) {
        // The reader's own name for a key: section, '=', name (which holds no '=').
        const auto keys = testing::readerValues(text);
        if (!keys.empty()) {
            auto it = keys.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(change.key.size() % keys.size()));
            const size_t split = it->first.rfind('=');
            change.section = it->first.substr(0, split);
            change.key = it->first.substr(split + 1);
        }
    }
    if (flags.find('r') != std::string::npos) change.value.reset();

    const IniEdit edit = applyIniChanges(text, {change});
    FUZZ_REQUIRE(edit.text.has_value() != !edit.refusal.empty());
    if (!edit.text) return 0;
    const std::string difference = testing::readBackDifference(text, *edit.text, {change});
    if (!difference.empty())
        std::fprintf(stderr, "[%s] %s = %s: %s\nafter:\n%s\n", change.section.c_str(),
                     change.key.c_str(), change.value ? change.value->c_str() : "(removed)",
                     difference.c_str(), edit.text->c_str());
    FUZZ_REQUIRE(difference.empty());
    // Once more changes nothing: the edit is where the reader finds it.
    const IniEdit again = applyIniChanges(*edit.text, {change});
    FUZZ_REQUIRE(again.text == edit.text);
    fuzzSink = static_cast<long>(edit.text->size());
    return 0;
}
