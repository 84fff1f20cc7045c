// The game's only throw. Debian's Assimp is built with its internal checks
// on, and a failed one aborts the whole program, which a broken model file
// must not do. The library reaches aiAssertViolation through the dynamic
// linker, so this definition takes the place of its own: the failure becomes
// an exception inside ReadFile, which the importer catches and reports as an
// import error like any other. Nothing of the game sees the exception.
#include "model/assimp_assertion.h"

#include <stdexcept>
#include <string>

namespace vantreval {

void keepAssimpAssertionReplacement() {}

} // namespace vantreval

namespace Assimp {

void aiAssertViolation(const char* failedExpression, const char* file, int line) {
    const std::string message = std::string("internal check failed: ") + failedExpression + " (" +
                                file + ":" + std::to_string(line) + ")";
    throw std::runtime_error(message);
}

} // namespace Assimp
