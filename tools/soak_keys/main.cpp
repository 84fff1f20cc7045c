// Prints the keys tools/soak.sh presses at random, from the shipped key
// table: the walking keys on the first line, the toggles on the second.
#include "soak_keys.h"

#include <iostream>

namespace {

void printLine(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        std::cout << (i ? " " : "") << names[i];
    std::cout << "\n";
}

} // namespace

int main() {
    std::vector<std::string> skipped;
    const vantreval::soak::SoakKeys keys =
        vantreval::soak::soakKeys(vantreval::defaultKeyTable(), &skipped);
    for (const std::string& name : skipped)
        std::cerr << "soak_keys: " << name << " has no X key name here; not pressed\n";
    if (keys.walk.empty() || keys.toggles.empty()) {
        std::cerr << "soak_keys: the key table gives no walking keys or no toggles\n";
        return 1;
    }
    printLine(keys.walk);
    printLine(keys.toggles);
    return 0;
}
