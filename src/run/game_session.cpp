#include "run/game_session.h"

#include "run/game_rules.h"
#include "framework/records_file.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace vantreval {

void GameSession::setRecordsDirectory(std::filesystem::path directory, std::ostream& messages,
                                      std::string maze) {
    maze_ = std::move(maze);
    const Records records = loadRecords(directory, messages, maze_);
    splits_ = SplitTimes(records.bestSplits);
    bestAtStart_ = records.bestTime;
    recordsDirectory_ = std::move(directory);
}

void GameSession::take(InputRecord& record, GameEvents& events, bool replayed) {
    const bool wasPaused = paused_;
    demoPlayed_ = demoPlayed_ || record.demo;
    for (const GameCommand command : record.commands) {
        if (command == GameCommand::togglePause) setPaused(!paused_, events);
        // A lost focus pauses the player's game, never the demo; the focus
        // back resumes only that pause, not one the player chose.
        if (command == GameCommand::focusLost && !record.demo && !paused_) {
            setPaused(true, events);
            pausedByFocus_ = true;
        }
        if (command == GameCommand::focusRegained && pausedByFocus_) setPaused(false, events);
    }
    if (paused_ || wasPaused) {
        record.move = glm::vec2(0.0f);
        record.movementHeld = false;
        record.jump = false;
        record.turn = glm::dvec2(0.0);
        record.zoom = 0.0;
    }
    if (replayed) {
        clock_.settleRecorded(record.deltaTime);
        return;
    }
    clock_.settle(!paused_ && !wasPaused);
    record.deltaTime = clock_.gameDelta;
}

void GameSession::setPaused(bool paused, GameEvents& events) {
    pausedByFocus_ = false;
    if (paused == paused_) return;
    paused_ = paused;
    GameEvent event;
    event.kind = paused ? GameEventKind::paused : GameEventKind::resumed;
    event.gameSeconds = clock_.gameSeconds;
    events.push_back(event);
}

void GameSession::afterUpdate(const GameEvents& events, std::ostream& messages,
                              const BestRunWriter& writeBestRun) {
    const bool wonNow = std::any_of(events.begin(), events.end(), [](const GameEvent& e) {
        return e.kind == GameEventKind::won;
    });
    splits_.take(events);
    if (wonNow && !wonAt_) {
        wonAt_ = clock_.gameSeconds;
        recordWinTime(messages, writeBestRun);
    }
    if (wonAt_ && !finished_ && clock_.gameSeconds - *wonAt_ >= winDelaySeconds) {
        messages << "5 seconds have passed!" << std::endl;
        finished_ = true;
    }
}

void GameSession::recordWinTime(std::ostream& messages, const BestRunWriter& writeBestRun) {
    if (!recordsDirectory_) return;
    const Records before = loadRecords(*recordsDirectory_, messages, maze_);
    // A run the demo played a part in is not the player's, and an assisted
    // one is not a fair time: it shows the player's best and changes nothing.
    if (demoPlayed_ || assisted_) {
        best_ = before.bestTime;
        return;
    }
    std::vector<float> splits = splits_.toKeep();
    // The goal's split is the win's time to the bit, as the file checks.
    if (!splits.empty()) splits.back() = static_cast<float>(*wonAt_);
    const RecordedWin win = recordWin(before, static_cast<float>(*wonAt_), std::move(splits));
    best_ = before.bestTime;
    if (!win.newBest) return;
    // The best run's file first: should either write fail, the best time
    // shown and kept is the old one.
    if (writeBestRun && !writeBestRun(*wonAt_)) return;
    if (!saveRecords(*recordsDirectory_, win.records, messages, maze_)) return;
    best_ = win.records.bestTime;
    newBest_ = true;
}

std::optional<GameSession::WinFigures> GameSession::win() const {
    if (!wonAt_) return std::nullopt;
    return WinFigures{*wonAt_,      best_,     newBest_,
                      std::max(0.0, winDelaySeconds - (clock_.gameSeconds - *wonAt_)),
                      demoPlayed_, assisted_};
}

} // namespace vantreval
