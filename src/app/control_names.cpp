#include "app/control_names.h"

#include "app/keys/input_names.h"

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
    return keyLabel(input.code, name, layoutName);
}

bool isWalk(const Action& action) {
    const Control* control = std::get_if<Control>(&action);
    return control && *control != Control::jump && *control != Control::zoomIn &&
           *control != Control::zoomOut;
}

// The table's lines for one device, in the table's order, one per label.
std::vector<ControlLine> linesOf(const KeyTable& table, DeviceKind device,
                                 const std::function<std::string(int key)>& layoutName) {
    std::vector<ControlLine> lines;
    for (const KeyBinding& binding : table) {
        if (binding.input.device != device) continue;
        const std::string input = inputLabel(binding.input, layoutName);
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const ControlLine& l) { return l.action == binding.label; });
        if (line == lines.end())
            lines.push_back({input, binding.label});
        else
            line->control += (isWalk(binding.action) ? " " : " or ") + input;
    }
    return lines;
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
                                      const std::function<std::string(int key)>& layoutName) {
    std::vector<ControlLine> lines = linesOf(table, DeviceKind::keyboard, layoutName);
    // Quit ends the list, whatever it is bound to.
    const std::string quit = actionLabel(table, GameCommand::quit);
    const auto quitLine = std::find_if(lines.begin(), lines.end(),
                                       [&](const ControlLine& l) { return l.action == quit; });
    std::optional<ControlLine> last;
    if (quitLine != lines.end()) {
        last = *quitLine;
        lines.erase(quitLine);
    }
    const auto afterWalking = std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(lines.size()));
    lines.insert(lines.begin() + afterWalking, {"Mouse / wheel", "turn the camera / zoom"});
    if (padConnected) {
        lines.push_back({"Pad: left stick / right stick", "walk / camera"});
        for (const ControlLine& line : linesOf(table, DeviceKind::pad, layoutName))
            lines.push_back({"Pad: " + line.control, line.action});
    }
    if (last) lines.push_back(*last);
    return lines;
}

std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected) {
    return controlLines(table, padConnected, [](int key) {
        const char* name = glfwGetKeyName(key, 0);
        return std::string(name ? name : "");
    });
}

} // namespace vantreval
