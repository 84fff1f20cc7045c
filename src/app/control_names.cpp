#include "app/control_names.h"

#include "app/keys/input_names.h"
#include "framework/translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace vantreval {
namespace {

std::string inputLabel(const InputCode& input,
                       const std::function<std::string(int key)>& layoutName) {
    const std::string name = inputName(input);
    if (input.device == DeviceKind::pad) return name.substr(name.find(' ') + 1); // "Pad A" -> "A"
    if (input.mods != 0) return name;
    return keyLabel(input.code, tr(name), layoutName);
}

bool isWalk(const Action& action) {
    const Control* control = std::get_if<Control>(&action);
    return control && *control != Control::jump && *control != Control::zoomIn &&
           *control != Control::zoomOut;
}

std::vector<ControlLine>::iterator lineFor(std::vector<ControlLine>& lines,
                                           const std::string& label) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const ControlLine& l) { return l.action == label; });
}

// The table's lines for one device, one per label, in the shipped table's
// order; a label of the shipped table that the table binds nothing to says
// "no key".
std::vector<ControlLine> linesOf(const KeyTable& table, const KeyTable& shipped, DeviceKind device,
                                 const std::function<std::string(int key)>& layoutName) {
    std::vector<ControlLine> bound;
    for (const KeyBinding& binding : table) {
        if (binding.input.device != device) continue;
        const std::string input = inputLabel(binding.input, layoutName);
        const auto line = lineFor(bound, binding.label);
        if (line == bound.end())
            bound.push_back({input, binding.label});
        else
            line->control += (isWalk(binding.action) ? " " : " or ") + input;
    }
    std::vector<ControlLine> lines;
    for (const KeyBinding& binding : shipped) {
        if (binding.input.device != device || lineFor(lines, binding.label) != lines.end())
            continue;
        const auto line = lineFor(bound, binding.label);
        lines.push_back(line == bound.end() ? ControlLine{tr("no key"), binding.label} : *line);
    }
    for (const ControlLine& line : bound)
        if (lineFor(lines, line.action) == lines.end()) lines.push_back(line);
    return lines;
}

// The first key bound to `command`, as the controls panel names it.
std::string firstKey(const KeyTable& table, GameCommand command,
                     const std::function<std::string(int key)>& layoutName) {
    for (const KeyBinding& binding : table)
        if (binding.input.device == DeviceKind::keyboard && binding.action == Action(command))
            return inputLabel(binding.input, layoutName);
    return "";
}

std::string glfwLayoutName(int key) {
    const char* name = glfwGetKeyName(key, 0);
    return name ? name : "";
}

} // namespace

std::string keyLabel(int key, const std::string& fallback,
                     const std::function<std::string(int key)>& layoutName) {
    std::string name = layoutName ? layoutName(key) : std::string();
    if (name.empty()) return fallback;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected,
                                      const std::function<std::string(int key)>& layoutName,
                                      const KeyTable& shipped) {
    std::vector<ControlLine> lines = linesOf(table, shipped, DeviceKind::keyboard, layoutName);
    // Quit ends the list, whatever it is bound to.
    const std::string quit = actionLabel(table, GameCommand::quit);
    const auto quitLine = std::find_if(lines.begin(), lines.end(),
                                       [&](const ControlLine& l) { return l.action == quit; });
    std::optional<ControlLine> last;
    if (quitLine != lines.end()) {
        last = *quitLine;
        lines.erase(quitLine);
    }
    const auto afterWalking =
        std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(lines.size()));
    for (ControlLine& line : lines)
        line.action = tr(line.action);
    lines.insert(lines.begin() + afterWalking,
                 {tr("Mouse / wheel"), tr("turn the camera / zoom")});
    if (padConnected) {
        lines.push_back({tr("Pad: left stick / right stick"), tr("walk / camera")});
        for (const ControlLine& line : linesOf(table, shipped, DeviceKind::pad, layoutName))
            lines.push_back({trFill("Pad: {buttons}", {{"buttons", line.control}}), tr(line.action)});
    }
    if (last) {
        last->action = tr(last->action);
        lines.push_back(*last);
    }
    return lines;
}

std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected) {
    return controlLines(table, padConnected, glfwLayoutName);
}

PauseKeys pauseKeys(const KeyTable& table, const std::function<std::string(int key)>& layoutName) {
    return {firstKey(table, GameCommand::togglePause, layoutName),
            firstKey(table, GameCommand::openOptions, layoutName),
            firstKey(table, GameCommand::showControls, layoutName),
            firstKey(table, GameCommand::quit, layoutName)};
}

PauseKeys pauseKeys(const KeyTable& table) {
    return pauseKeys(table, glfwLayoutName);
}

} // namespace vantreval
