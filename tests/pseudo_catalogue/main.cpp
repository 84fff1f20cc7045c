// Writes the pseudo-language's catalogue (support/pseudo_language.h) from the
// catalogue template: pseudo_catalogue TEMPLATE OUTPUT.po
#include "support/pseudo_language.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pseudo_catalogue TEMPLATE OUTPUT.po" << std::endl;
        return 1;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2]);
    out << vantreval::testing::pseudoCatalogue(text.str());
    return in && out ? 0 : 1;
}
