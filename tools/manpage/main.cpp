// Writes the game's manual page (section 6) from the text "--help" prints and
// the package's description, so the page and the program never disagree.
//
//   make_manpage OUTPUT VERSION DESCRIPTION_FILE
//
// DESCRIPTION_FILE: the summary on its first line, then the long description.
#include "framework/command_line.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// roff takes a line starting with '.' or '\'' as a request and '\' as an
// escape; a '-' that starts a word or follows another one is an option's
// dash, which must stay a plain hyphen-minus when rendered.
std::string escaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '-' ||
                               text[i - 1] == '[' || text[i - 1] == '(';
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && wordStart)
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An option line of the help: two spaces, the option and its argument, then
// (after a run of spaces) the start of its description. Longer options put
// the description on the lines below, indented further.
void writeOptions(std::ostream& page, std::istringstream& help) {
    std::string line;
    bool inOption = false;
    while (std::getline(help, line)) {
        if (line.starts_with("  -")) {
            const std::size_t gap = line.find("  ", 2);
            const std::string option = trimmed(line.substr(2, gap - 2));
            const std::size_t space = option.find(' ');
            page << ".TP\n.B " << escaped(option.substr(0, space));
            if (space != std::string::npos)
                page << " \\fI" << escaped(option.substr(space + 1)) << "\\fR";
            page << '\n';
            if (gap != std::string::npos && !trimmed(line.substr(gap)).empty())
                page << escaped(trimmed(line.substr(gap))) << '\n';
            inOption = true;
        } else if (line.starts_with(" ") && inOption) {
            page << escaped(trimmed(line)) << '\n';
        } else if (!trimmed(line).empty()) {
            page << ".PP\n" << escaped(trimmed(line)) << '\n';
            inOption = false;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_manpage OUTPUT VERSION DESCRIPTION_FILE\n";
        return 1;
    }
    std::ifstream descriptionFile(argv[3]);
    std::string summary, line, description;
    if (!std::getline(descriptionFile, summary)) {
        std::cerr << "cannot read the description in " << argv[3] << '\n';
        return 1;
    }
    while (std::getline(descriptionFile, line))
        description += escaped(line) + '\n';

    std::istringstream help(vantreval::commandLineHelp());
    std::string usage;
    std::getline(help, usage);
    const std::string usagePrefix = "Usage: vantreval";
    if (!usage.starts_with(usagePrefix)) {
        std::cerr << "the help text does not start with '" << usagePrefix << "'\n";
        return 1;
    }

    std::ostringstream page;
    page << ".TH VANTREVAL 6 \"\" \"vantreval " << argv[2] << "\" \"Games\"\n"
         << ".SH NAME\nvantreval \\- " << escaped(summary) << '\n'
         << ".SH SYNOPSIS\n.B vantreval\n"
         << escaped(trimmed(usage.substr(usagePrefix.size()))) << '\n'
         << ".SH DESCRIPTION\n"
         << description << ".SH OPTIONS\n";
    writeOptions(page, help);

    std::ofstream out(argv[1]);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
