// The sound's cost per frame. GameSoundFrame is what the main thread pays:
// the ears moved, the gains followed, a footstep now and then, with the lava,
// the torch and the music playing. OpenAL mixes on its own thread in the game;
// MixOneFrame renders one 60 Hz frame's worth of that mix for comparison.
#include "app/game/game_sound.h"
#include "framework/asset_locator.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

namespace {

using namespace vantreval;

constexpr int rate = 48000;

std::unique_ptr<GameSound> playingGame() {
    std::ostringstream messages;
    auto sound = std::make_unique<GameSound>(loadGameSounds(findAssetFile, messages),
                                             audio::AudioSettings{});
    if (!sound->openLoopback(rate, messages)) return nullptr;
    sound->startAmbience({0.0f, 1.0f, 10.0f});
    return sound;
}

void GameSoundFrame(benchmark::State& state) {
    const auto sound = playingGame();
    if (!sound) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    GameSound::FrameView view;
    view.realDelta = 1.0f / 60.0f;
    GameEvent step;
    step.kind = GameEventKind::footstep;
    const GameEvents steps{step};
    const GameEvents none;
    std::ostringstream messages;
    int frame = 0;
    for (auto _ : state) {
        // The camera circles the player; a step every 20th frame.
        const float angle = 0.01f * static_cast<float>(frame);
        view.camera.position = {3.0f * std::sin(angle), 2.0f, 10.0f + 3.0f * std::cos(angle)};
        view.camera.forward = glm::normalize(glm::vec3(0.0f, 1.0f, 10.0f) - view.camera.position);
        view.player = {0.0f, 1.0f, 10.0f};
        step.where = view.player;
        sound->frame(frame % 20 == 0 ? steps : none, view, messages);
        ++frame;
    }
}
BENCHMARK(GameSoundFrame);

void MixOneFrame(benchmark::State& state) {
    const auto sound = playingGame();
    if (!sound) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    std::vector<float> buffer(2 * rate / 60);
    for (auto _ : state) {
        sound->mixer().render(buffer.data(), rate / 60);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(MixOneFrame);

} // namespace
