/*
 * Turns key and pad button codes into names and names back into codes, so that a binding can be
 * shown, saved and read again. keyName() is the one source of key names: inputName() adds the
 * prefixes to it, and keyFromName() searches its results, so both directions agree. The prefixes
 * "Pad " and "Alt+" keep the device and the modifier in the text, which is how inputFromName()
 * tells "Pad Up" from the key "Up".
 */
#include "app/keys/input_names.h"

#include "framework/translation.h"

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
    {GLFW_KEY_COMMA, N_("Comma")},        {GLFW_KEY_SEMICOLON, N_("Semicolon")},
    {GLFW_KEY_EQUAL, N_("Equals")},       {GLFW_KEY_LEFT_BRACKET, N_("Left Bracket")},
    {GLFW_KEY_RIGHT_BRACKET, N_("Right Bracket")}, {GLFW_KEY_WORLD_1, N_("World 1")},
    {GLFW_KEY_WORLD_2, N_("World 2")},
    {GLFW_KEY_SPACE, N_("Space")},        {GLFW_KEY_ESCAPE, N_("Escape")},
    {GLFW_KEY_ENTER, N_("Enter")},        {GLFW_KEY_TAB, N_("Tab")},
    {GLFW_KEY_BACKSPACE, N_("Backspace")}, {GLFW_KEY_INSERT, N_("Insert")},
    {GLFW_KEY_DELETE, N_("Delete")},      {GLFW_KEY_RIGHT, N_("Right")},
    {GLFW_KEY_LEFT, N_("Left")},          {GLFW_KEY_DOWN, N_("Down")},
    {GLFW_KEY_UP, N_("Up")},              {GLFW_KEY_PAGE_UP, N_("Page Up")},
    {GLFW_KEY_PAGE_DOWN, N_("Page Down")}, {GLFW_KEY_HOME, N_("Home")},
    {GLFW_KEY_END, N_("End")},            {GLFW_KEY_CAPS_LOCK, N_("Caps Lock")},
    {GLFW_KEY_SCROLL_LOCK, N_("Scroll Lock")}, {GLFW_KEY_NUM_LOCK, N_("Num Lock")},
    {GLFW_KEY_PRINT_SCREEN, N_("Print Screen")}, {GLFW_KEY_PAUSE, N_("Pause")},
    {GLFW_KEY_KP_DECIMAL, N_("Keypad .")}, {GLFW_KEY_KP_DIVIDE, N_("Keypad /")},
    {GLFW_KEY_KP_MULTIPLY, N_("Keypad *")}, {GLFW_KEY_KP_SUBTRACT, N_("Keypad -")},
    {GLFW_KEY_KP_ADD, N_("Keypad +")},    {GLFW_KEY_KP_ENTER, N_("Keypad Enter")},
    {GLFW_KEY_KP_EQUAL, N_("Keypad =")},  {GLFW_KEY_LEFT_SHIFT, N_("Left Shift")},
    {GLFW_KEY_LEFT_CONTROL, N_("Left Ctrl")}, {GLFW_KEY_LEFT_ALT, N_("Left Alt")},
    {GLFW_KEY_LEFT_SUPER, N_("Left Super")}, {GLFW_KEY_RIGHT_SHIFT, N_("Right Shift")},
    {GLFW_KEY_RIGHT_CONTROL, N_("Right Ctrl")}, {GLFW_KEY_RIGHT_ALT, N_("Right Alt")},
    {GLFW_KEY_RIGHT_SUPER, N_("Right Super")}, {GLFW_KEY_MENU, N_("Menu")},
}};

// Indexed by the pad input's code, so the order must follow GLFW's gamepad buttons, 0 to 14; the
// triggers LT and RT come after them as 15 and 16.
constexpr std::array<const char*, padInputCount> padNames = {
    "A",  "B",     "X",     "Y",          "LB",          "RB", "Back", "Start", "Guide",
    "LS", "RS",    "Up",    "Right",      "Down",        "Left", "LT",  "RT"};

constexpr const char* padPrefix = "Pad ";
constexpr const char* altPrefix = "Alt+";

std::string keyName(int code) {
    // GLFW gives letters and digits their ASCII codes, so 87 becomes "W".
    if ((code >= GLFW_KEY_A && code <= GLFW_KEY_Z) || (code >= GLFW_KEY_0 && code <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(code));
    // F1 itself must give 1, hence the added one: F3 lies two codes above F1 and gives "F3".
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
    // The empty name marks a code that cannot be written down; callers test for it before they
    // save or match anything.
    return "";
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower() is undefined for a negative char, which a byte above 127 can be, so
               // both sides go through unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> keyFromName(std::string_view name) {
    // Files written before those keys were spelt out name three of them by
    // their character, which read back then and still do.
    if (name == "=" || name == "[" || name == "]") return name.front();
    // Tries each code against its own name, so a key added to keyName() can be read back without a
    // second table. Starting at GLFW_KEY_SPACE, the lowest key code, leaves out GLFW_KEY_UNKNOWN,
    // which is -1.
    for (int code = GLFW_KEY_SPACE; code <= GLFW_KEY_LAST; ++code) {
        const std::string candidate = keyName(code);
        // The range has gaps whose name is empty; without the first test an empty text would match
        // one of them.
        if (!candidate.empty() && sameName(candidate, name)) return code;
    }
    return std::nullopt;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // The text must be longer than the prefix, so "Alt+" or "Pad " alone is not taken as prefixed
    // and ends up as an unknown key name.
    return text.size() > prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::string inputName(const InputCode& input) {
    if (input.device == DeviceKind::pad) {
        // Checked before the array is indexed, since the code comes from the caller.
        if (input.code < 0 || input.code >= padInputCount) return "";
        return std::string(padPrefix) + padNames[static_cast<std::size_t>(input.code)];
    }
    const std::string name = keyName(input.code);
    if (name.empty()) return "";
    // Only Alt shows in the name; other modifier bits leave it as the plain key's.
    return (input.mods & GLFW_MOD_ALT) ? altPrefix + name : name;
}

std::optional<InputCode> inputFromName(std::string_view name) {
    if (startsWith(name, padPrefix)) {
        const std::string_view button = name.substr(std::string_view(padPrefix).size());
        for (int i = 0; i < padInputCount; ++i)
            if (sameName(padNames[static_cast<std::size_t>(i)], button))
                return InputCode{DeviceKind::pad, i, 0};
        // A text with the pad prefix is never tried as a key, so "Pad W" is unknown rather than W.
        return std::nullopt;
    }
    int mods = 0;
    // "Alt+Enter" leaves "Enter" to look up and keeps the modifier aside. The prefix is taken off
    // once, so "Alt+Alt+Enter" finds no key.
    if (startsWith(name, altPrefix)) {
        mods = GLFW_MOD_ALT;
        name = name.substr(std::string_view(altPrefix).size());
    }
    const std::optional<int> code = keyFromName(name);
    if (!code) return std::nullopt;
    return InputCode{DeviceKind::keyboard, *code, mods};
}

} // namespace vantreval
