/*
 * Records when a run first reaches each split and words the times for display. take files each
 * event's game time under an index: keys from 0, then the bridge, then the goal. The same index
 * finds the best run's time, so both lists must keep that order. shown and wonLines turn the
 * stored times into text, and toKeep returns them in the form the constructor accepts as a best
 * run.
 */
#include "run/split_times.h"

#include "framework/translation.h"

#include <cmath>
#include <cstdio>

namespace vantreval {
namespace {

// The split an event marks, if any.
std::optional<int> splitOf(const GameEvent& event) {
    switch (event.kind) {
    case GameEventKind::keyPickedUp:
        // With four keys to win, counts 1 to 4 become indexes 0 to 3. A count outside that range
        // would land on the bridge's or goal's slot or outside the array, so it marks nothing, and
        // neither does a decoy.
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
    if (index == bridgeSplit) return tr("Bridge");
    if (index == goalSplit) return tr("Goal");
    return trFill("Key {number}", {{"number", std::to_string(index + 1)}});
}

std::string clockText(double seconds) {
    // Rounding to whole hundredths first lets the carry reach the minutes: 59.999 becomes 6000 and
    // prints 1:00.00. 83.45 becomes 8345, which splits into 1, 23 and 45. The sign is dropped, so
    // callers have to write it themselves.
    const long long hundredths = std::llround(std::fabs(seconds) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

namespace {

// One whole line per case, so a translation can order it as it likes; the
// won screen's lines name the best split too.
SplitLine namedSplitLine(const std::string& split, double seconds, std::optional<double> best,
                         bool namingBest) {
    const std::string time = clockText(seconds);
    if (!best) return {trFill("{split}  {time}", {{"split", split}, {"time", time}}), SplitLead::none};
    // The difference of the two times as shown, in hundredths: the line's
    // figures add up, and "-0:00.00 ahead" cannot happen.
    const long long difference = std::llround(seconds * 100.0) - std::llround(*best * 100.0);
    const std::string shown = clockText(static_cast<double>(difference) / 100.0);
    const std::string bestTime = clockText(*best);
    const Placeholders values = {
        {"split", split}, {"time", time}, {"difference", shown}, {"best", bestTime}};
    if (difference == 0)
        return {namingBest ? fillPlaceholders(tr("{split}  {time}   0:00.00 even   best {best}"), values)
                           : fillPlaceholders(tr("{split}  {time}   0:00.00 even"), values),
                SplitLead::even};
    if (difference < 0)
        return {namingBest
                    ? fillPlaceholders(tr("{split}  {time}  -{difference} ahead   best {best}"), values)
                    : fillPlaceholders(tr("{split}  {time}  -{difference} ahead"), values),
                SplitLead::ahead};
    return {namingBest
                ? fillPlaceholders(tr("{split}  {time}  +{difference} behind   best {best}"), values)
                : fillPlaceholders(tr("{split}  {time}  +{difference} behind"), values),
            SplitLead::behind};
}

} // namespace

SplitLine splitLine(int index, double seconds, std::optional<double> best) {
    return namedSplitLine(splitName(index), seconds, best, false);
}

SplitTimes::SplitTimes(const std::vector<float>& best) {
    // best_ stays empty on a wrong length, so lines come without a difference and the copy below
    // cannot read past the end.
    if (best.size() != splitCount) return;
    best_.emplace();
    for (int i = 0; i < splitCount; ++i)
        (*best_)[i] = best[i];
}

void SplitTimes::take(const GameEvents& events) {
    for (const GameEvent& event : events) {
        const std::optional<int> index = splitOf(event);
        // The first event for a split wins; a repeat changes neither its time nor which split is
        // the latest.
        if (!index || splits_[*index]) continue;
        splits_[*index] = event.gameSeconds;
        latest_ = *index;
    }
}

std::vector<float> SplitTimes::toKeep() const {
    std::vector<float> kept;
    for (const std::optional<double>& split : splits_) {
        // One missing split empties the whole list, which the constructor then reads as no best
        // run.
        if (!split) return {};
        kept.push_back(static_cast<float>(*split));
    }
    return kept;
}

std::optional<SplitLine> SplitTimes::shown(double gameSeconds) const {
    if (latest_ < 0) return std::nullopt;
    // take sets latest_ only along with its split, so the value is there once latest_ is not
    // negative.
    const double at = *splits_[latest_];
    // A split taken at 10.0 shows from 10.0 up to, but not including, 14.0.
    if (gameSeconds < at || gameSeconds - at >= splitShowSeconds) return std::nullopt;
    return splitLine(latest_, at, best_ ? std::optional<double>((*best_)[latest_]) : std::nullopt);
}

std::vector<SplitLine> SplitTimes::wonLines() const {
    std::vector<SplitLine> lines;
    // The bridge appears with the last key: one line says both when they
    // are the same moment.
    const int lastKey = bridgeSplit - 1;
    // The first test is needed because two empty optionals compare equal. The times match exactly
    // when both events carry the same game time.
    const bool together = splits_[lastKey] && splits_[lastKey] == splits_[bridgeSplit];
    for (int i = 0; i < splitCount; ++i) {
        // The merged line stands at the last key's index, so it is compared with the best run's
        // last key and the bridge's own best is not shown.
        if (!splits_[i] || (together && i == bridgeSplit)) continue;
        const std::string name = together && i == lastKey
                                     ? trFill("{split} and bridge", {{"split", splitName(i)}})
                                     : splitName(i);
        lines.push_back(namedSplitLine(
            name, *splits_[i], best_ ? std::optional<double>((*best_)[i]) : std::nullopt, true));
    }
    return lines;
}

} // namespace vantreval
