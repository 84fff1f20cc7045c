/*
 * sample clears the game step; settle or settleRecorded must follow to fill it and add it to game
 * seconds.
 */
#include "run/game_clock.h"

namespace vantreval {

void GameClock::sample(double now) {
    const double step = started_ ? now - lastSample_ : 0.0;
    started_ = true;
    lastSample_ = now;
    realDelta = static_cast<float>(step);
    realSeconds += step;
    gameDelta = 0.0f;
}

void GameClock::settle(bool played) {
    gameDelta = played ? realDelta : 0.0f;
    gameSeconds += gameDelta;
}

void GameClock::settleRecorded(float step) {
    gameDelta = step;
    gameSeconds += gameDelta;
}

void GameClock::skipTo(double now) {
    // Before the first sample there is no earlier reading to measure from.
    if (!started_) return;
    realSeconds += now - lastSample_;
    lastSample_ = now;
}

} // namespace vantreval
