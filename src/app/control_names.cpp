/*
 * Turns a key table into text for the controls panel, the pause panel and the mute notice. linesOf
 * merges one device's bindings by label, and controlLines sorts the keyboard's lines into groups,
 * translates them and adds the mouse, pad and heading lines. Labels stay untranslated while they
 * serve as lookup keys, and are translated only once a line's place is known or no longer depends
 * on them. Key names pass through a layoutName callback; the overloads without one ask GLFW.
 */
#include "app/control_names.h"

#include "app/keys/input_names.h"
#include "framework/translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace vantreval {
namespace {

// A pad input loses its device word, and a name without a space stays whole because npos + 1 is 0.
// Inputs with modifiers keep inputName's text, with neither translation nor layout lookup.
std::string inputLabel(const InputCode& input,
                       const std::function<std::string(int key)>& layoutName) {
    const std::string name = inputName(input);
    if (input.device == DeviceKind::pad) return name.substr(name.find(' ') + 1); // "Pad A" -> "A"
    if (input.mods != 0) return name;
    return keyLabel(input.code, tr(name), layoutName);
}

bool isWalk(const Action& action) {
    const Control* control = std::get_if<Control>(&action);
    return control && (*control == Control::walkForward || *control == Control::walkBack ||
                       *control == Control::walkLeft || *control == Control::walkRight);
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
    // First pass: gather what the table binds, in the table's order. The first binding of a label
    // creates its line, and later ones append to it with a separator chosen by their own action.
    std::vector<ControlLine> bound;
    for (const KeyBinding& binding : table) {
        if (binding.input.device != device || movesInPanels(binding)) continue;
        const std::string input = inputLabel(binding.input, layoutName);
        const auto line = lineFor(bound, binding.label);
        if (line == bound.end())
            bound.push_back({input, binding.label});
        else
            line->control += (isWalk(binding.action) ? " " : " or ") + input;
    }
    // Second pass: put the lines in the shipped order. Several shipped bindings may share a label,
    // so one already placed is skipped.
    std::vector<ControlLine> lines;
    for (const KeyBinding& binding : shipped) {
        if (binding.input.device != device || movesInPanels(binding) ||
            lineFor(lines, binding.label) != lines.end())
            continue;
        const auto line = lineFor(bound, binding.label);
        lines.push_back(line == bound.end() ? ControlLine{tr("no key"), binding.label} : *line);
    }
    // Labels that only the player's table has would be lost by the shipped pass, so they follow at
    // the end.
    for (const ControlLine& line : bound)
        if (lineFor(lines, line.action) == lines.end()) lines.push_back(line);
    return lines;
}

// The first key bound to `command`, as the controls panel names it.
std::string firstKey(const KeyTable& table, GameCommand command,
                     const std::function<std::string(int key)>& layoutName) {
    // Table order decides which key is named when several are bound; pad bindings do not count.
    // The comparison needs an Action that holds this very GameCommand, so a Control never matches.
    for (const KeyBinding& binding : table)
        if (binding.input.device == DeviceKind::keyboard && binding.action == Action(command))
            return inputLabel(binding.input, layoutName);
    return "";
}

// Where a command's line goes: what a new player needs (also in the start's
// short list), the rest of the game, or the renderer's own switches.
enum class Group { play, more, renderer };

Group groupOf(const Action& action) {
    // Tested first because every other action that is not a GameCommand falls into the play group
    // below.
    if (action == Action(Control::walkToggle)) return Group::more;
    const GameCommand* command = std::get_if<GameCommand>(&action);
    if (!command) return Group::play; // walking, jumping, the zoom
    switch (*command) {
    case GameCommand::togglePause:
    case GameCommand::openOptions:
    case GameCommand::showControls:
    case GameCommand::quit:
        return Group::play;
    case GameCommand::toggleWireframe:
    case GameCommand::toggleCulling:
    case GameCommand::toggleNormals:
    case GameCommand::toggleTexcoords:
    case GameCommand::toggleGamma:
    case GameCommand::toggleHdr:
    case GameCommand::toggleBloom:
    case GameCommand::togglePbrPreview:
    case GameCommand::exposureUp:
    case GameCommand::exposureDown:
    case GameCommand::healthDown:
    case GameCommand::healthUp:
        return Group::renderer;
    // A command not listed above lands here, so a new renderer switch needs its own case.
    default:
        return Group::more;
    }
}

// The player's table is searched before the shipped one, which supplies the group for a label left
// without a key. The first binding with the label decides.
Group groupOfLabel(const KeyTable& table, const KeyTable& shipped, const std::string& label) {
    for (const KeyTable* t : {&table, &shipped})
        for (const KeyBinding& binding : *t)
            if (binding.label == label) return groupOf(binding.action);
    return Group::more;
}

std::string glfwLayoutName(int key) {
    // GLFW returns null for keys without a printable name, and a std::string must not be built
    // from null.
    const char* name = glfwGetKeyName(key, 0);
    return name ? name : "";
}

} // namespace

std::string keyLabel(int key, const std::string& fallback,
                     const std::function<std::string(int key)>& layoutName) {
    // Calling an empty std::function would throw, so a missing callback counts as a layout without
    // names.
    std::string name = layoutName ? layoutName(key) : std::string();
    if (name.empty()) return fallback;
    // toupper is undefined for negative values, hence the unsigned char. In the C locale only a to
    // z change, so the bytes of a UTF-8 letter such as "é" pass through intact.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected,
                                      const std::function<std::string(int key)>& layoutName,
                                      const KeyTable& shipped) {
    std::vector<ControlLine> play, more, renderer;
    std::optional<ControlLine> quit;
    // Quit is recognised by its label and held back, so that it can close the play group wherever
    // the table lists it.
    const std::string quitLabel = actionLabel(table, GameCommand::quit);
    for (ControlLine& line : linesOf(table, shipped, DeviceKind::keyboard, layoutName)) {
        // Copied before the translation overwrites it, since the quit test and groupOfLabel
        // compare untranslated labels.
        const std::string label = line.action;
        line.action = tr(label);
        if (label == quitLabel) {
            quit = line;
            continue;
        }
        switch (groupOfLabel(table, shipped, label)) {
        case Group::play:
            play.push_back(line);
            break;
        case Group::renderer:
            renderer.push_back(line);
            break;
        case Group::more:
            more.push_back(line);
            break;
        }
    }
    // The mouse's line goes in third place. With fewer than two play lines it goes last: one line
    // gives index 1, where an unclamped 2 would point past the end.
    const auto afterWalking = std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(play.size()));
    play.insert(play.begin() + afterWalking, {tr("Mouse / wheel"), tr("turn the camera / zoom")});
    // Quit ends what a new player needs.
    if (quit) play.push_back(*quit);
    // Runs after the mouse and quit lines are in, so they are marked too, and before the other
    // groups join.
    for (ControlLine& line : play)
        line.atStart = true;

    std::vector<ControlLine> lines = std::move(play);
    lines.insert(lines.end(), more.begin(), more.end());
    if (padConnected) {
        lines.push_back({tr("Pad: left stick / right stick"), tr("walk / camera")});
        for (const ControlLine& line : linesOf(table, shipped, DeviceKind::pad, layoutName))
            lines.push_back({trFill("Pad: {buttons}", {{"buttons", line.control}}), tr(line.action)});
    }
    // Without renderer lines the heading is left out as well.
    if (!renderer.empty()) {
        lines.push_back({"", tr("For a look at the renderer:"), true});
        lines.insert(lines.end(), renderer.begin(), renderer.end());
    }
    return lines;
}

std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected) {
    return controlLines(table, padConnected, glfwLayoutName);
}

// The six strings are given by position, so swapping two would still compile but show the wrong
// keys on the panel.
PauseKeys pauseKeys(const KeyTable& table, const std::function<std::string(int key)>& layoutName) {
    return {firstKey(table, GameCommand::togglePause, layoutName),
            firstKey(table, GameCommand::openOptions, layoutName),
            firstKey(table, GameCommand::showControls, layoutName),
            firstKey(table, GameCommand::quit, layoutName),
            firstKey(table, GameCommand::openMazes, layoutName),
            firstKey(table, GameCommand::playMazeAgain, layoutName)};
}

PauseKeys pauseKeys(const KeyTable& table) {
    return pauseKeys(table, glfwLayoutName);
}

std::string muteNotice(bool muted, const KeyTable& table,
                       const std::function<std::string(int key)>& layoutName) {
    const std::string key = firstKey(table, GameCommand::toggleMute, layoutName);
    // An empty name means no key is bound, and filling it in would leave empty brackets.
    if (key.empty()) return muted ? tr("Sound muted") : tr("Sound on");
    return muted ? trFill("Sound muted ({key})", {{"key", key}})
                 : trFill("Sound on ({key})", {{"key", key}});
}

std::string muteNotice(bool muted, const KeyTable& table) {
    return muteNotice(muted, table, glfwLayoutName);
}

} // namespace vantreval
