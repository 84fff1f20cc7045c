/*
 * Builds one row per binding, in the same order, whose first field is the binding's index, so rows
 * map back to the vector.
 */
#include "app/binding_lines.h"

#include "framework/translation.h"

namespace vantreval {

std::vector<BindingLine> bindingLines(const std::vector<Binding>& bindings) {
    std::vector<BindingLine> lines;
    lines.reserve(bindings.size());
    for (size_t i = 0; i < bindings.size(); ++i)
        lines.push_back({static_cast<int>(i), tr(bindings[i].label), shownInputsText(bindings[i]),
                         !bindings[i].fixed});
    return lines;
}

} // namespace vantreval
