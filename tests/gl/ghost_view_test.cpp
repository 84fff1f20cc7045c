// The best run's ghost drawn by the real frame: the same frame with and
// without it differs only where the ghost stands.
#include "app/entry_point.h"
#include "app/game/frame_source.h"
#include "app/game/game.h"
#include "support/frame_capture.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace vantreval {
namespace {

constexpr int frameWidth = 480;
constexpr int frameHeight = 270;

struct Box {
    int x0 = frameWidth, y0 = frameHeight, x1 = 0, y1 = 0; // window pixels, top-down, end exclusive
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Where the adventurer standing with its capsule centre at `centre` can
// cover the window, with a margin for the blur of the scaled scene.
Box screenBox(const glm::mat4& viewProj, const glm::vec3& centre) {
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 0.7f : -0.7f, (corner & 2) ? 0.7f : -1.6f,
                               (corner & 4) ? 0.7f : -0.7f);
        const glm::vec4 clip = viewProj * glm::vec4(centre + offset, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x + 1.0f) * 0.5f * frameWidth);
        const int y = static_cast<int>((1.0f - ndc.y) * 0.5f * frameHeight);
        box.x0 = std::min(box.x0, x - 4);
        box.x1 = std::max(box.x1, x + 5);
        box.y0 = std::min(box.y0, y - 4);
        box.y1 = std::max(box.y1, y + 5);
    }
    return box;
}

std::filesystem::path picturesDirectory() {
    const std::filesystem::path pictures =
        std::filesystem::path(VANTREVAL_BINARY_DIR) / "playthrough";
    std::filesystem::create_directories(pictures);
    return pictures;
}

// The small hidden game without the HUD and the controls panel: nothing but
// the ghost changes between two frames at the same game time.
GameHooks withoutPanelsOrHud(ScriptedSource& source) {
    source.input.commands = {GameCommand::showControls, GameCommand::showControls,
                             GameCommand::toggleHud};
    return testing::smallHiddenGame(
        {.width = frameWidth, .height = frameHeight, .shadowMapSize = 1024, .dynamicScale = false},
        source);
}

TEST(GhostView, TheFrameWithTheGhostDiffersOnlyWhereItStands) {
    const std::filesystem::path pictures = picturesDirectory();
    ScriptedSource source;
    GameHooks hooks = withoutPanelsOrHud(source);
    constexpr int settlingFrames = 20;
    int frames = 0;
    testing::Frame without, with, withoutAgain;
    glm::vec3 ghostAt{0.0f};
    Box box;
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        if (frames < settlingFrames) {
            source.time += 1.0f / 60.0f;
            return true;
        }
        if (frames == settlingFrames) {
            // The ghost two metres ahead and one to the right of the player,
            // facing the way the camera looks; not shown yet.
            const glm::vec3 p = game.playerPosition();
            const glm::mat4 view = game.cameraView();
            const glm::vec3 forward = glm::normalize(glm::vec3(-view[0][2], 0.0f, -view[2][2]));
            const glm::vec3 right(-forward.z, 0.0f, forward.x);
            ghostAt = p + 2.0f * forward + 1.0f * right;
            GhostTrack track;
            track.add(0.0, {ghostAt, forward, false});
            game.setGhost(track);
            game.setGhostShown(false);
            return true; // the next frame draws at the same game time
        }
        if (frames == settlingFrames + 1) {
            EXPECT_FALSE(game.ghostPose());
            without = testing::writeFramePng(pictures / "ghost_off.png", frameWidth, frameHeight);
            game.setGhostShown(true);
            return true;
        }
        if (frames == settlingFrames + 2) {
            const std::optional<GhostPose> pose = game.ghostPose();
            EXPECT_TRUE(pose);
            if (pose) {
                EXPECT_EQ(pose->position, ghostAt);
            }
            with = testing::writeFramePng(pictures / "ghost_on.png", frameWidth, frameHeight);
            box = screenBox(game.viewProj(), ghostAt);
            game.setGhostShown(false);
            return true;
        }
        // Once more without: what changes by itself (the sky) is no one's.
        withoutAgain = testing::readFrame(frameWidth, frameHeight);
        return false;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(with.rgb.size(), without.rgb.size());
    ASSERT_EQ(withoutAgain.rgb.size(), without.rgb.size());
    ASSERT_FALSE(with.rgb.empty());
    ASSERT_GT(box.x1 - box.x0, 10);
    ASSERT_GT(box.y1 - box.y0, 10);

    auto changed = [](const testing::Frame& a, const testing::Frame& b, int x, int y) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(a.at(x, y, c) - b.at(x, y, c)));
        return d > 8;
    };
    int inside = 0, outside = 0, byItself = 0;
    Box elsewhere; // around the changes outside the box
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            if (!changed(with, without, x, y)) continue;
            if (changed(withoutAgain, without, x, y)) {
                ++byItself;
                continue;
            }
            if (box.contains(x, y)) {
                ++inside;
                continue;
            }
            ++outside;
            elsewhere = {std::min(elsewhere.x0, x), std::min(elsewhere.y0, y),
                         std::max(elsewhere.x1, x + 1), std::max(elsewhere.y1, y + 1)};
        }
    std::cout << "ghost: " << inside << " pixels changed inside its box (" << box.x0 << ".."
              << box.x1 << ", " << box.y0 << ".." << box.y1 << "), " << outside << " outside ("
              << elsewhere.x0 << ".." << elsewhere.x1 << ", " << elsewhere.y0 << ".."
              << elsewhere.y1 << "), " << byItself << " changing by themselves" << std::endl;
    EXPECT_GT(inside, 300) << "no ghost drawn";
    EXPECT_LT(outside, 40) << "the ghost changed the picture away from where it stands";
}

// The ghost walks on its own animators by the game's step: its legs move
// while the player stands, stand still in a pause, and the demo shows no
// ghost. The two pictures show its stride a quarter of a second apart.
TEST(GhostView, TheGhostsLegsKeepItsOwnTimeWhileThePlayerStands) {
    const std::filesystem::path pictures = picturesDirectory();
    ScriptedSource source;
    GameHooks hooks = withoutPanelsOrHud(source);
    constexpr int settlingFrames = 20;
    constexpr int walkingFrames = 15;
    int frames = 0;
    std::vector<glm::mat4> ghostStart, ghostWalked, ghostPaused;
    float playerWalkStart = 0.0f, playerWalkEnd = 0.0f;
    float ghostTimeWalked = 0.0f, ghostTimePaused = 0.0f;
    bool shownInDemo = true;
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        source.time += 1.0f / 60.0f;
        const LevelModels& m = game.resources().models;
        if (frames == settlingFrames) {
            // Walking on the spot two metres ahead and one to the right of
            // the player, who stands, sideways to the camera.
            const glm::mat4 view = game.cameraView();
            const glm::vec3 forward = glm::normalize(glm::vec3(-view[0][2], 0.0f, -view[2][2]));
            const glm::vec3 right(-forward.z, 0.0f, forward.x);
            GhostTrack track;
            track.add(0.0, {game.playerPosition() + 2.0f * forward + right, right, true});
            game.setGhost(track);
        }
        if (frames == settlingFrames + 1) {
            testing::writeFramePng(pictures / "ghost_walks_a.png", frameWidth, frameHeight);
            ghostStart = m.ghostWalkAnimator->finalBoneMatrices();
            playerWalkStart = m.walkAnimator->currentTime();
        }
        if (frames == settlingFrames + walkingFrames) {
            testing::writeFramePng(pictures / "ghost_walks_b.png", frameWidth, frameHeight);
            ghostWalked = m.ghostWalkAnimator->finalBoneMatrices();
            ghostTimeWalked = m.ghostWalkAnimator->currentTime();
            playerWalkEnd = m.walkAnimator->currentTime();
            source.input.commands = {GameCommand::togglePause};
        }
        if (frames == settlingFrames + 2 * walkingFrames) {
            ghostPaused = m.ghostWalkAnimator->finalBoneMatrices();
            ghostTimePaused = m.ghostWalkAnimator->currentTime();
            source.input.commands = {GameCommand::togglePause};
            source.input.demo = true;
        }
        if (frames == settlingFrames + 2 * walkingFrames + 1) {
            shownInDemo = game.ghostPose().has_value();
            return false;
        }
        return true;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(ghostStart.size(), ghostWalked.size());
    EXPECT_NE(ghostStart, ghostWalked) << "the ghost's walk stood still while the player stood";
    EXPECT_GT(ghostTimeWalked, 0.0f);
    EXPECT_EQ(playerWalkEnd, playerWalkStart) << "the player's walk advanced while it stood";
    EXPECT_EQ(ghostTimePaused, ghostTimeWalked) << "the ghost walked on in the pause";
    EXPECT_EQ(ghostPaused, ghostWalked);
    EXPECT_FALSE(shownInDemo) << "the ghost raced the demo";
}

} // namespace
} // namespace vantreval
