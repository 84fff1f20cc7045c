#pragma once
// An options panel's view as the game fills it at a first start: the
// default bindings, the window sizes of a 1920 x 1080 screen, a notice.
#include "app/game_bindings.h"
#include "app/binding_lines.h"
#include "framework/translation.h"

namespace vantreval::testing {

inline OptionsView sampleOptionsView() {
    OptionsView view;
    view.windowSizes = windowSizesFitting(1920, 1080, {1280, 720});
    view.bindings = bindingLines(defaultBindings());
    view.notice = tr("Saved.");
    return view;
}

} // namespace vantreval::testing
