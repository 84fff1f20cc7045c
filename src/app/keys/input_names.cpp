#include "app/keys/input_names.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace vantreval {
namespace {

using NamedCode = std::pair<int, const char*>;

// Keys whose name is not their own character. The characters that mean
// something in a settings file (a list's comma, a comment's semicolon, a
// section's brackets, the equals sign) are spelt out, so that a binding to
// one of them is saved in a form that reads back.
constexpr std::array<NamedCode, 43> namedKeys = {{
    {GLFW_KEY_COMMA, "Comma"},        {GLFW_KEY_SEMICOLON, "Semicolon"},
    {GLFW_KEY_EQUAL, "Equals"},       {GLFW_KEY_LEFT_BRACKET, "Left Bracket"},
    {GLFW_KEY_RIGHT_BRACKET, "Right Bracket"}, {GLFW_KEY_WORLD_1, "World 1"},
    {GLFW_KEY_WORLD_2, "World 2"},
    {GLFW_KEY_SPACE, "Space"},        {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_ENTER, "Enter"},        {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_BACKSPACE, "Backspace"}, {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_DELETE, "Delete"},      {GLFW_KEY_RIGHT, "Right"},
    {GLFW_KEY_LEFT, "Left"},          {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_UP, "Up"},              {GLFW_KEY_PAGE_UP, "Page Up"},
    {GLFW_KEY_PAGE_DOWN, "Page Down"}, {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},            {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
    {GLFW_KEY_SCROLL_LOCK, "Scroll Lock"}, {GLFW_KEY_NUM_LOCK, "Num Lock"},
    {GLFW_KEY_PRINT_SCREEN, "Print Screen"}, {GLFW_KEY_PAUSE, "Pause"},
    {GLFW_KEY_KP_DECIMAL, "Keypad ."}, {GLFW_KEY_KP_DIVIDE, "Keypad /"},
    {GLFW_KEY_KP_MULTIPLY, "Keypad *"}, {GLFW_KEY_KP_SUBTRACT, "Keypad -"},
    {GLFW_KEY_KP_ADD, "Keypad +"},    {GLFW_KEY_KP_ENTER, "Keypad Enter"},
    {GLFW_KEY_KP_EQUAL, "Keypad ="},  {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
    {GLFW_KEY_LEFT_CONTROL, "Left Ctrl"}, {GLFW_KEY_LEFT_ALT, "Left Alt"},
    {GLFW_KEY_LEFT_SUPER, "Left Super"}, {GLFW_KEY_RIGHT_SHIFT, "Right Shift"},
    {GLFW_KEY_RIGHT_CONTROL, "Right Ctrl"}, {GLFW_KEY_RIGHT_ALT, "Right Alt"},
    {GLFW_KEY_RIGHT_SUPER, "Right Super"}, {GLFW_KEY_MENU, "Menu"},
}};

constexpr std::array<const char*, padInputCount> padNames = {
    "A",  "B",     "X",     "Y",          "LB",          "RB", "Back", "Start", "Guide",
    "LS", "RS",    "Up",    "Right",      "Down",        "Left", "LT",  "RT"};

constexpr const char* padPrefix = "Pad ";
constexpr const char* altPrefix = "Alt+";

std::string keyName(int code) {
    if ((code >= GLFW_KEY_A && code <= GLFW_KEY_Z) || (code >= GLFW_KEY_0 && code <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(code));
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25) return "F" + std::to_string(code - GLFW_KEY_F1 + 1);
    if (code >= GLFW_KEY_KP_0 && code <= GLFW_KEY_KP_9)
        return "Keypad " + std::to_string(code - GLFW_KEY_KP_0);
    for (const auto& [named, name] : namedKeys)
        if (named == code) return name;
    // The other punctuation keys are named by their character (GLFW's codes
    // are ASCII).
    for (const int punctuation : {GLFW_KEY_APOSTROPHE, GLFW_KEY_MINUS, GLFW_KEY_PERIOD,
                                  GLFW_KEY_SLASH, GLFW_KEY_BACKSLASH, GLFW_KEY_GRAVE_ACCENT})
        if (code == punctuation) return std::string(1, static_cast<char>(code));
    return "";
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> keyFromName(std::string_view name) {
    // Files written before those keys were spelt out name three of them by
    // their character, which read back then and still do.
    if (name == "=" || name == "[" || name == "]") return name.front();
    for (int code = GLFW_KEY_SPACE; code <= GLFW_KEY_LAST; ++code) {
        const std::string candidate = keyName(code);
        if (!candidate.empty() && sameName(candidate, name)) return code;
    }
    return std::nullopt;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::string inputName(const InputCode& input) {
    if (input.device == DeviceKind::pad) {
        if (input.code < 0 || input.code >= padInputCount) return "";
        return std::string(padPrefix) + padNames[static_cast<std::size_t>(input.code)];
    }
    const std::string name = keyName(input.code);
    if (name.empty()) return "";
    return (input.mods & GLFW_MOD_ALT) ? altPrefix + name : name;
}

std::optional<InputCode> inputFromName(std::string_view name) {
    if (startsWith(name, padPrefix)) {
        const std::string_view button = name.substr(std::string_view(padPrefix).size());
        for (int i = 0; i < padInputCount; ++i)
            if (sameName(padNames[static_cast<std::size_t>(i)], button))
                return InputCode{DeviceKind::pad, i, 0};
        return std::nullopt;
    }
    int mods = 0;
    if (startsWith(name, altPrefix)) {
        mods = GLFW_MOD_ALT;
        name = name.substr(std::string_view(altPrefix).size());
    }
    const std::optional<int> code = keyFromName(name);
    if (!code) return std::nullopt;
    return InputCode{DeviceKind::keyboard, *code, mods};
}

} // namespace vantreval
