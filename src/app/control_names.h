#pragma once
// The controls panel's lines, made from the key table, with keys named as the
// player's keyboard layout names them.
#include "app/keys/key_table.h"
#include "hud/overlay_panels.h"

#include <functional>
#include <string>
#include <vector>

namespace vantreval {

// The name of `key` in the layout, or `fallback` for a key without one
// (function keys, Space, arrows...); `layoutName` answers for one key ("" when
// the layout has no name for it).
std::string keyLabel(int key, const std::string& fallback,
                     const std::function<std::string(int key)>& layoutName);

// One line per label of `shipped` in its order, the inputs `table` binds to
// it joined ("F3 or Pause"; the walking keys side by side) or "no key", and
// the mouse's line: first what a new player needs (walk, jump, camera, pause,
// options, this list, quit; marked `atStart`), then the rest of the game,
// the pad's bindings and sticks when a pad is connected, and last the
// renderer's switches under a heading of their own.
std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected,
                                      const std::function<std::string(int key)>& layoutName,
                                      const KeyTable& shipped = defaultKeyTable());
// The same with GLFW's names for the current layout.
std::vector<ControlLine> controlLines(const KeyTable& table, bool padConnected);

// The first key `table` binds to each of the pause panel's buttons, named
// as in the controls panel ("" for none).
PauseKeys pauseKeys(const KeyTable& table, const std::function<std::string(int key)>& layoutName);
PauseKeys pauseKeys(const KeyTable& table);

// What the mute key's notice says: "Sound muted (M)" or "Sound on (M)", with
// the first key `table` binds to mute named as in the controls panel, and
// no brackets when no key is bound to it.
std::string muteNotice(bool muted, const KeyTable& table,
                       const std::function<std::string(int key)>& layoutName);
std::string muteNotice(bool muted, const KeyTable& table);

} // namespace vantreval
