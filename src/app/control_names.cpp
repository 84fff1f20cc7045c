#include "app/control_names.h"

#include <GLFW/glfw3.h>

#include <cctype>

namespace vantreval {

std::string keyLabel(int key, const char* fallback,
                     const std::function<std::string(int key)>& layoutName) {
    std::string name = layoutName ? layoutName(key) : std::string();
    if (name.empty()) return fallback;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<ControlLine> controlLines(bool padConnected,
                                      const std::function<std::string(int key)>& layoutName) {
    auto key = [&](int code, const char* fallback) { return keyLabel(code, fallback, layoutName); };
    std::vector<ControlLine> lines = {
        {key(GLFW_KEY_W, "W") + " " + key(GLFW_KEY_A, "A") + " " + key(GLFW_KEY_S, "S") + " " +
             key(GLFW_KEY_D, "D"),
         "walk"},
        {"Space", "jump"},
        {"Mouse / wheel", "turn the camera / zoom"},
        {"F3 or Pause", "pause"},
        {"F4", "show or hide these controls"},
        {"F11 or Alt+Enter", "full screen"},
        {"F12", "screenshot"},
        {key(GLFW_KEY_H, "H"), "show or hide the HUD"},
        {key(GLFW_KEY_M, "M"), "mute or unmute the sound"},
        {"Escape", "quit at once"},
    };
    if (padConnected) {
        lines.insert(lines.end() - 1, {{"Pad: left stick / right stick", "walk / camera"},
                                       {"Pad: A / shoulders", "jump / zoom"},
                                       {"Pad: Start / Back", "pause / controls"}});
    }
    return lines;
}

std::vector<ControlLine> controlLines(bool padConnected) {
    return controlLines(padConnected, [](int key) {
        const char* name = glfwGetKeyName(key, 0);
        return std::string(name ? name : "");
    });
}

} // namespace vantreval
