/*
 * Turns a frame's game events and the player's nearness to the moat into a short list of timed
 * captions, each with the side its sound comes from. hear() drops what has run out, adds a caption
 * for each event that has words, and renews the lava's last; add() merges repeats and keeps the
 * list short. shown() only filters that list, so it needs the same clock that hear() was given.
 */
#include "app/game/sound_captions.h"

#include "framework/translation.h"
#include "level/level_facts.h"

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

// The words for a sound, before its side; empty for a sound without a caption.
std::string captionWords(const GameEvent& event, int keysToWin) {
    switch (event.kind) {
    case GameEventKind::jump:
        return tr("Jump");
    case GameEventKind::landing:
        return tr("Thud of a landing");
    case GameEventKind::keyPickedUp:
        if (event.decoy) return tr("A decoy key clunks: it does not count");
        return trFill("A key chimes: {counted} of {needed}",
                      {{"counted", std::to_string(event.keysCounted)},
                       {"needed", std::to_string(keysToWin)}});
    case GameEventKind::bridgeAppeared:
        return tr("The bridge rumbles into place");
    case GameEventKind::fellIntoLava:
        return tr("Splash into the lava");
    case GameEventKind::respawned:
        return tr("Whoosh: back at the entrance");
    case GameEventKind::goalWithoutKeys:
        return tr("The goal buzzes: not enough keys");
    case GameEventKind::won:
        return tr("Fanfare");
    case GameEventKind::footstep:
    case GameEventKind::paused:
    case GameEventKind::resumed:
    case GameEventKind::buttonPressed:
        break;
    }
    return {};
}

// The default also covers the kinds without words, but hear() skips those before asking, so of the
// captioned kinds only jump ends there.
CaptionOf captionKind(const GameEvent& event) {
    switch (event.kind) {
    case GameEventKind::landing:
        return CaptionOf::landing;
    case GameEventKind::keyPickedUp:
        return event.decoy ? CaptionOf::decoy : CaptionOf::key;
    case GameEventKind::bridgeAppeared:
        return CaptionOf::bridge;
    case GameEventKind::fellIntoLava:
        return CaptionOf::fall;
    case GameEventKind::respawned:
        return CaptionOf::respawn;
    case GameEventKind::goalWithoutKeys:
        return CaptionOf::goalLocked;
    case GameEventKind::won:
        return CaptionOf::win;
    default:
        return CaptionOf::jump;
    }
}

// The bridge and the fanfare play at the ears: they have no side.
bool placed(const GameEvent& event) {
    return event.kind != GameEventKind::bridgeAppeared && event.kind != GameEventKind::won;
}

std::string withSide(const std::string& words, CaptionSide side) {
    switch (side) {
    case CaptionSide::left:
        return trFill("{caption}, on the left", {{"caption", words}});
    case CaptionSide::right:
        return trFill("{caption}, on the right", {{"caption", words}});
    case CaptionSide::behind:
        return trFill("{caption}, behind", {{"caption", words}});
    case CaptionSide::none:
        break;
    }
    return words;
}

} // namespace

CaptionSide sideOf(const audio::Listener& ears, const glm::vec3& where) {
    const glm::vec3 forward = glm::vec3(ears.forward.x, 0.0f, ears.forward.z);
    const glm::vec3 toSound = glm::vec3(where.x - ears.position.x, 0.0f, where.z - ears.position.z);
    // Looking straight up or down leaves no forward direction on the ground, and normalizing it
    // would divide by zero; a sound within half a metre counts as under the ears.
    if (glm::length(forward) < 1e-4f || glm::length(toSound) < 0.5f) return CaptionSide::none;
    const glm::vec3 ahead = glm::normalize(forward);
    const glm::vec3 right = glm::cross(ahead, glm::vec3(0.0f, 1.0f, 0.0f));
    // The angle is 0 straight ahead and positive to the right. Looking along -z with a sound 3 m
    // along +x, the two dot products are 3 and 0, so the angle is 90 degrees: right.
    const float angle = std::atan2(glm::dot(toSound, right), glm::dot(toSound, ahead));
    constexpr float quarter = 0.78539816f; // 45 degrees
    if (std::abs(angle) <= quarter) return CaptionSide::none;
    if (std::abs(angle) >= 3.0f * quarter) return CaptionSide::behind;
    return angle > 0.0f ? CaptionSide::right : CaptionSide::left;
}

void SoundCaptions::hear(const GameEvents& events, const audio::Listener& ears,
                         const glm::vec3& player, double now) {
    // Run out means until <= now, the exact opposite of the test in shown(). remove_if keeps the
    // order of the rest, on which "oldest first" depends.
    captions_.erase(std::remove_if(captions_.begin(), captions_.end(),
                                   [now](const Caption& c) { return c.until <= now; }),
                    captions_.end());
    for (const GameEvent& event : events) {
        const std::string words = captionWords(event, keysToWin_);
        if (words.empty()) continue;
        const CaptionSide side = placed(event) ? sideOf(ears, event.where) : CaptionSide::none;
        add(captionKind(event), side, withSide(words, side), now + shownSeconds);
    }
    const glm::vec2 across(player.x, player.z);
    const float fromCentre = glm::length(across);
    if (fromCentre < level::moatOuterRadius + lavaHeardWithin) {
        // Outside the ring the lava lies towards the centre; on the island or
        // the bridge it is all round.
        CaptionSide side = CaptionSide::none;
        if (fromCentre > level::moatOuterRadius) {
            // The nearest point of the moat's outer edge, on the line from the centre to the
            // player: with an outer radius of 6, a player at (7.5, 0) hears it from (6, 0).
            const glm::vec2 edge = across / fromCentre * level::moatOuterRadius;
            side = sideOf(ears, glm::vec3(edge.x, player.y, edge.y));
        }
        add(CaptionOf::lava, side, withSide(tr("Lava bubbles"), side), now + lavaLingerSeconds);
    }
}

void SoundCaptions::add(CaptionOf what, CaptionSide side, std::string text, double until) {
    const auto same = std::find_if(captions_.begin(), captions_.end(), [&](const Caption& c) {
        // The lava's text changes with its side as the camera turns, so it is matched by kind and
        // rewritten in place; matched by text, a turn would add another line. The rest match by
        // text, so key captions with different counts stay apart.
        return what == CaptionOf::lava ? c.what == what : c.text == text;
    });
    if (same != captions_.end()) {
        same->side = side;
        same->text = std::move(text);
        same->until = std::max(same->until, until);
        return;
    }
    captions_.push_back({what, side, std::move(text), until});
    // Captions are added one at a time, so dropping the front one is enough to restore the limit,
    // even if its time has not run out.
    if (captions_.size() > mostShown) captions_.erase(captions_.begin());
}

std::vector<Caption> SoundCaptions::shown(double now) const {
    std::vector<Caption> result;
    for (const Caption& caption : captions_)
        if (caption.until > now) result.push_back(caption);
    return result;
}

} // namespace vantreval
