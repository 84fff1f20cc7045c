/*
 * Records when a run first reaches each key, the bridge and the goal, and words those times
 * against the best run's. take() is fed the events as they come; shown() gives the latest split
 * for a limited time, wonLines() the whole list, and toKeep() a set that the constructor accepts
 * as a best. They share one numbering: keys from 0, the bridge right after the last key.
 */
#include "app/game/split_times.h"

#include <cmath>
#include <cstdio>

namespace vantreval {
namespace {

// The split an event marks, if any.
std::optional<int> splitOf(const GameEvent& event) {
    switch (event.kind) {
    case GameEventKind::keyPickedUp:
        // The count becomes an array index, so one outside 1 to keysToWin is refused; the first
        // key is split 0.
        if (event.decoy || event.keysCounted < 1 || event.keysCounted > level::keysToWin)
            return std::nullopt;
        return event.keysCounted - 1;
    case GameEventKind::bridgeAppeared:
        return bridgeSplit;
    case GameEventKind::won:
        return goalSplit;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string splitName(int index) {
    if (index == bridgeSplit) return "Bridge";
    if (index == goalSplit) return "Goal";
    return "Key " + std::to_string(index + 1);
}

std::string clockText(double seconds) {
    // Rounding to hundredths before dividing lets the carry through: 59.996 s becomes 6000 and
    // prints as 1:00.00, not 0:60.00. The sign is dropped here; splitLine() writes its own.
    const long long hundredths = std::llround(std::fabs(seconds) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

SplitLine splitLine(int index, double seconds, std::optional<double> best) {
    SplitLine line{splitName(index) + "  " + clockText(seconds), SplitLead::none};
    if (!best) return line;
    // The difference of the two times as shown, in hundredths: the line's
    // figures add up, and "-0:00.00 ahead" cannot happen.
    const long long difference = std::llround(seconds * 100.0) - std::llround(*best * 100.0);
    const double shown = static_cast<double>(difference) / 100.0;
    // So 75.504 s against 75.496 s counts as even: both round to 7550.
    if (difference == 0) {
        line.lead = SplitLead::even;
        line.text += "   0:00.00 even";
    } else if (difference < 0) {
        line.lead = SplitLead::ahead;
        line.text += "  -" + clockText(shown) + " ahead";
    } else {
        line.lead = SplitLead::behind;
        line.text += "  +" + clockText(shown) + " behind";
    }
    return line;
}

SplitTimes::SplitTimes(const std::vector<float>& best) {
    // A list of another length, such as the empty one toKeep() gives for an unfinished run, means
    // no best: the lines then carry no comparison.
    if (best.size() != splitCount) return;
    best_.emplace();
    for (int i = 0; i < splitCount; ++i)
        (*best_)[i] = best[i];
}

void SplitTimes::take(const GameEvents& events) {
    for (const GameEvent& event : events) {
        const std::optional<int> index = splitOf(event);
        // The first time counts: a repeat changes neither the split nor which one is latest, so
        // its line does not show again.
        if (!index || splits_[*index]) continue;
        splits_[*index] = event.gameSeconds;
        latest_ = *index;
    }
}

std::vector<float> SplitTimes::toKeep() const {
    std::vector<float> kept;
    for (const std::optional<double>& split : splits_) {
        if (!split) return {};
        kept.push_back(static_cast<float>(*split));
    }
    return kept;
}

std::optional<SplitLine> SplitTimes::shown(double gameSeconds) const {
    if (latest_ < 0) return std::nullopt;
    const double at = *splits_[latest_];
    if (gameSeconds < at || gameSeconds - at >= splitShowSeconds) return std::nullopt;
    return splitLine(latest_, at, best_ ? std::optional<double>((*best_)[latest_]) : std::nullopt);
}

std::vector<SplitLine> SplitTimes::wonLines() const {
    std::vector<SplitLine> lines;
    // The bridge appears with the last key: one line says both when they
    // are the same moment.
    const int lastKey = bridgeSplit - 1;
    // The first test matters: two empty optionals compare equal, so without it a run with neither
    // split would pass as together.
    const bool together = splits_[lastKey] && splits_[lastKey] == splits_[bridgeSplit];
    for (int i = 0; i < splitCount; ++i) {
        if (!splits_[i] || (together && i == bridgeSplit)) continue;
        SplitLine line =
            splitLine(i, *splits_[i], best_ ? std::optional<double>((*best_)[i]) : std::nullopt);
        // splitLine() starts the text with the split's name, so replacing that many characters
        // changes the name and nothing else.
        if (together && i == lastKey)
            line.text.replace(0, splitName(i).size(), splitName(i) + " and bridge");
        if (best_) line.text += "   best " + clockText((*best_)[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vantreval
