/*
 * Builds the matrices, torch parts and screen texts that the level is drawn with, as plain values
 * computed from their arguments. The win screen takes the longest path: its lines are first
 * designed from the window's size, then measured with the loaded font, stacked without overlap and
 * shrunk together until they fit. Measuring reads the shared glyphs, so the font must be loaded
 * before any boxes are asked for.
 */
#include "app/game/scene_content.h"

#include "framework/translation.h"
#include "render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

namespace vantreval::scene {
namespace {

glm::mat4 T(const glm::vec3& v) {
    return glm::translate(glm::mat4(1.0f), v);
}
glm::mat4 S(const glm::vec3& v) {
    return glm::scale(glm::mat4(1.0f), v);
}
glm::mat4 S(float a) {
    return S(glm::vec3(a));
}

} // namespace

glm::mat4 floorMatrix() {
    return T({0.0f, -0.15f, 0.0f});
}

glm::mat4 lavaMatrix() {
    // The scale also acts on the offset: the lava ends up at z = 0.45 * -2.5 = -1.125.
    return S(0.45f) * T({0.0f, 0.0f, -2.5f});
}

glm::mat4 statueMatrix() {
    // Read from the right: the model turns by 270 degrees about x, which brings its z axis up to
    // y, then shrinks, then moves to x = 11.
    return T({11.0f, 0.0f, 0.0f}) * S(0.025f) *
           glm::rotate(glm::mat4(1.0f), 4.712389f, glm::vec3(1.0f, 0.0f, 0.0f));
}

glm::mat4 keyMatrix(const glm::vec3& position) {
    return T(position);
}

glm::mat4 turnDiamond(const glm::mat4& diamondMatrix) {
    // Multiplied on the right, the turn is about the diamond's own y axis and leaves its place
    // alone. The result must be passed in again next frame; at 0.1 degree a frame, a full turn
    // takes 3600 frames.
    return diamondMatrix *
           glm::rotate(glm::mat4(1.0f), diamondTurnPerFrame, glm::vec3(0.0f, 1.0f, 0.0f));
}

std::array<PreviewObject, 3> previewObjects(const glm::vec3& q) {
    // The two keys follow q, while the maze keeps the identity matrix and stays where it is.
    return {{
        {PreviewModel::key, T({q.x - 1.0f, q.y, q.z}), {1.0f, 0.4f, 1.0f, 0.007f}},
        {PreviewModel::maze, glm::mat4(1.0f), {1.0f, 0.4f, 1.0f, 1.0f}},
        {PreviewModel::key, T({q.x - 1.0f, q.y, q.z + 2.0f}), {0.0f, 0.9f, 1.0f, 0.001f}},
    }};
}

glm::mat4 initialFlameMatrix() {
    return T({0.0f, 2.5f, 0.0f});
}

TorchBox flameBox() {
    // The program is a pointer to a member, looked up later in a ShaderPrograms object, so this
    // needs no shader to exist yet.
    return {&ShaderPrograms::lightning, {0.1f, 0.7f, 0.1f}, 2.0f, true, initialFlameMatrix()};
}
TorchBox handleBox() {
    return {&ShaderPrograms::texture, {0.1f, 0.7f, 0.3f}, 8.0f, false, S({1.0f, 3.0f, 1.0f})};
}
TorchBox flameShadowBox() {
    return {&ShaderPrograms::depthShader, {0.1f, 0.7f, 0.1f}, 2.0f, true, initialFlameMatrix()};
}
TorchBox handleShadowBox() {
    return {&ShaderPrograms::depthShader, {0.1f, 0.7f, 0.3f}, 8.0f, false, S({1.0f, 3.0f, 1.0f})};
}

glm::vec3 flamePoint(const glm::vec3& p) {
    // The flame's point lies 0.085 above the handle's (1.21 - 1.125), so changing one offset alone
    // shifts the flame along the handle.
    return {p.x + 0.5f, p.y - 1.125f, p.z};
}
glm::vec3 handlePoint(const glm::vec3& p) {
    return {p.x + 0.5f, p.y - 1.21f, p.z};
}

TorchMatrices torchMatrices(const glm::vec3& playerPosition) {
    const glm::vec3 f = flamePoint(playerPosition);
    const glm::mat4 handle = T(handlePoint(playerPosition)) * S({0.1f, 0.4f, 0.1f});
    // The shadow boxes sit where the visible torch is, so its shadow falls from it.
    return {T(f) * S(0.95f), handle, T(f) * S(0.1f), handle};
}

glm::mat4 flameDrawMatrix(const glm::mat4& flameMatrix) {
    // Columns 0 to 2 hold the axes and column 3 the position, which is left alone so that the
    // flame shrinks in place. After torchMatrices' 0.95 it is drawn at 0.095, close to its shadow
    // box's 0.1.
    glm::mat4 m = flameMatrix;
    for (int column = 0; column < 3; ++column)
        m[column] *= 0.1f;
    return m;
}

ScreenText winText(int width, int height) {
    // A 1920 by 1080 window puts the text at x = 480, y = 500. The other win screen lines are
    // placed from this point.
    return {tr("You Won!"),
            static_cast<float>(width / 4),
            static_cast<float>(static_cast<double>(height) / 2.16),
            5.0f,
            {0.5f, 0.8f, 0.2f}};
}

ScreenText hintText(int width, int height) {
    return {tr("Collect 4 keys to win."),
            static_cast<float>(width / 5),
            static_cast<float>(static_cast<double>(height) / 2.2),
            2.5f,
            {1.0f, 1.0f, 1.0f}};
}

std::string goalInWords() {
    return trFill("Find {keys} keys in the maze, then cross the bridge to the goal at the centre.",
                  {{"keys", std::to_string(level::keysToWin)}});
}

std::string goalNeedsKeys(int counted, int needed) {
    // At least one key is reported missing, even if counted has reached needed. One key has its
    // own sentence, since the wording differs from the plural.
    const int missing = std::max(needed - counted, 1);
    const std::string all = std::to_string(needed);
    if (missing == 1) return trFill("One key is still missing: the goal needs {keys}.", {{"keys", all}});
    return trFill("{missing} keys are still missing: the goal needs {keys}.",
                  {{"missing", std::to_string(missing)}, {"keys", all}});
}

std::vector<OwnedScreenText> captionLines(const std::vector<std::string>& captions, int width,
                                          int height, float interfaceScale) {
    // A line of the screen font at scale 0.8 is about 4 % of a 1080 window
    // high; the lines are spaced by half as much again.
    constexpr float scale = 0.8f;
    const float step = 0.055f * static_cast<float>(height) * interfaceScale;
    std::vector<OwnedScreenText> lines;
    const float bottom = 0.08f * static_cast<float>(height);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The first caption gets the highest line. Three captions at height 1080 and interface
        // scale 1 stand at y = 205.2, 145.8 and 86.4.
        const float y = bottom + step * static_cast<float>(captions.size() - 1 - i);
        OwnedScreenText line{captions[i], static_cast<float>(width) * 0.5f, y, scale,
                             {1.0f, 1.0f, 1.0f}};
        line.caption = true;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<OwnedScreenText> winFigures(int width, int height, float seconds,
                                        std::optional<float> bestSeconds, bool newBest,
                                        float secondsLeft, const std::string& unkept) {
    const std::string time = clockText(seconds);
    // TRANSLATORS: {reason} is "assisted" or "the demo's run".
    const std::string times =
        !unkept.empty() ? trFill("Time {time} - {reason}, no record",
                                 {{"time", time}, {"reason", unkept}})
        : newBest       ? trFill("Time {time} - a new best!", {{"time", time}})
        : bestSeconds   ? trFill("Time {time}   Best {best}",
                                 {{"time", time}, {"best", clockText(*bestSeconds)}})
                        : trFill("Time {time}", {{"time", time}});
    // Rounded up, so 4.2 seconds left shows 5 and 0 appears only when no time is left; negative
    // values count as 0.
    const std::string closing = trFill(
        "Closing in {seconds} s",
        {{"seconds", std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))))}});
    const ScreenText won = winText(width, height);
    const float line = static_cast<float>(height) / 10.8f; // 100 pixels at full HD
    const glm::vec3 colour{1.0f, 1.0f, 1.0f};
    // At height 1080 these lines stand at y = 400 and 320, below the win text at 500.
    return {{times, won.x, won.y - line, 1.5f, colour},
            {closing, won.x, won.y - 1.8f * line, 1.2f, colour}};
}

std::vector<OwnedScreenText> winSplitLines(int width, int height,
                                           const std::vector<SplitLine>& splits) {
    const ScreenText won = winText(width, height);
    const float line = static_cast<float>(height) / 10.8f;
    std::vector<OwnedScreenText> lines;
    // Six lines fit between the closing line and the window's bottom.
    float y = won.y - 2.45f * line;
    for (const SplitLine& split : splits) {
        // The final true marks the line as backed, which puts all the splits on one shared band.
        // At height 1080 they start at y = 255 and go down by 40 each.
        lines.push_back({split.text, won.x, y, 0.8f, splitColour(split.lead), true});
        y -= 0.4f * line;
    }
    return lines;
}

TextPlacement placeScreenText(const OwnedScreenText& line, const TextExtent& extent, int width,
                              int height) {
    const TextPlacement designed{line.x, line.y, line.scale};
    return line.caption ? centreTextInWindow(designed, extent, width, height)
                        : fitTextToWindow(designed, extent, width, height);
}

ScreenTextBoxes screenTextBoxes(const std::vector<OwnedScreenText>& lines, int width, int height) {
    ScreenTextBoxes boxes;
    std::optional<TextBox> backed;
    for (const OwnedScreenText& text : lines) {
        const TextExtent extent = measureText(glyphs, text.text);
        const TextBox box = placedTextBox(placeScreenText(text, extent, width, height), extent);
        // Every line adds its box, also those outside the band, so that box i belongs to line i;
        // fitsAmong relies on this.
        boxes.lines.push_back(box);
        if (!text.backed || text.caption) continue;
        backed = !backed ? box
                         : TextBox{std::min(backed->left, box.left), std::max(backed->right, box.right),
                                   std::min(backed->bottom, box.bottom), std::max(backed->top, box.top)};
    }
    // A little larger than the text it backs.
    if (backed) {
        // The margin grows with the band: text 240 pixels high gets 0.25 * 240 / 6 + 8 = 18 on
        // each side.
        const float margin = 0.25f * (backed->top - backed->bottom) / 6.0f + 8.0f;
        boxes.band = TextBox{backed->left - margin, backed->right + margin, backed->bottom - margin,
                             backed->top + margin};
    }
    return boxes;
}

namespace {

bool apart(const TextBox& a, const TextBox& b) {
    // Boxes that only touch along an edge count as apart.
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}

// The lines `grown` times their size from the first one's baseline, each
// moved down where its box would come nearer than `gap` to the one above.
std::vector<OwnedScreenText> stacked(const std::vector<OwnedScreenText>& design, int width,
                                     int height, float grown, float gap) {
    std::vector<OwnedScreenText> lines = design;
    if (lines.empty()) return lines;
    const float anchor = design.front().y;
    for (OwnedScreenText& line : lines) {
        line.scale *= grown;
        // Distances from the first baseline grow with the text: at 2, a line designed 100 below it
        // lands 200 below.
        line.y = anchor + (line.y - anchor) * grown;
    }
    const auto boxOf = [&](const OwnedScreenText& line) {
        return screenTextBoxes({line}, width, height).lines.front();
    };
    float above = boxOf(lines.front()).bottom;
    size_t backed = lines.size(); // the first backed line
    for (size_t i = 1; i < lines.size(); ++i) {
        const TextBox box = boxOf(lines[i]);
        // With the box above ending at 400 and a gap of 10, a top at 395 moves the line down by 5.
        // Lines that already keep the gap are not pulled up.
        if (box.top > above - gap) lines[i].y -= box.top - (above - gap);
        if (lines[i].backed && backed == lines.size()) backed = i;
        // Measured again after the move, so a shift carries on to the lines below.
        above = boxOf(lines[i]).bottom;
    }
    // The band under the backed lines reaches past their text: they go
    // down together to keep it off the line above them.
    if (backed > 0 && backed < lines.size())
        if (const std::optional<TextBox> band = screenTextBoxes(lines, width, height).band) {
            const float limit = boxOf(lines[backed - 1]).bottom - gap;
            if (band->top > limit)
                for (size_t i = backed; i < lines.size(); ++i)
                    if (lines[i].backed) lines[i].y -= band->top - limit;
        }
    return lines;
}

// Tests the boxes and the band against the window and the areas to avoid. Overlap between the
// lines themselves is not tested, as stacked has already spread them.
bool fitsAmong(const std::vector<OwnedScreenText>& lines, int width, int height,
               const std::vector<TextBox>& avoid) {
    const ScreenTextBoxes boxes = screenTextBoxes(lines, width, height);
    std::vector<TextBox> all = boxes.lines;
    if (boxes.band) all.push_back(*boxes.band);
    for (const TextBox& box : all) {
        if (box.left < 0.0f || box.bottom < 0.0f || box.right > static_cast<float>(width) ||
            box.top > static_cast<float>(height))
            return false;
        for (const TextBox& window : avoid)
            if (!apart(box, window)) return false;
    }
    // A backed line lies in the band; every other line keeps out of it.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].backed && boxes.band && !apart(boxes.lines[i], *boxes.band)) return false;
    return true;
}

} // namespace

std::vector<OwnedScreenText> layOutWinScreen(std::vector<OwnedScreenText> lines, int width,
                                             int height, float scale,
                                             const std::vector<TextBox>& avoid) {
    const float gap = static_cast<float>(height) / 108.0f; // 10 pixels at full HD
    // The gap scales with the text, and each size is stacked afresh from the unchanged design, so
    // trials do not add up.
    const auto at = [&](float grown) { return stacked(lines, width, height, grown, gap * grown); };
    if (fitsAmong(at(scale), width, height, avoid)) return at(scale);
    // The largest size that fits, found by halving; the smallest tried
    // stands where none does (a tiny window).
    float low = std::min(scale, 0.3f), high = scale;
    for (int step = 0; step < 10; ++step) {
        const float middle = 0.5f * (low + high);
        (fitsAmong(at(middle), width, height, avoid) ? low : high) = middle;
    }
    return at(low);
}

OwnedScreenText winChoicesLine(int width, int height, const std::string& keys) {
    const ScreenText won = winText(width, height);
    const float line = static_cast<float>(height) / 10.8f;
    // This is the same height as the first split line's, so with both on screen they come apart
    // only through layOutWinScreen, with this line listed before the splits.
    return {keys, won.x, won.y - 2.45f * line, 0.9f, {1.0f, 0.85f, 0.4f}};
}

glm::vec3 splitColour(SplitLead lead) {
    switch (lead) {
    case SplitLead::ahead:
        return {0.45f, 1.0f, 0.45f};
    case SplitLead::behind:
        return {1.0f, 0.55f, 0.45f};
    // Any lead that is neither ahead nor behind stays white.
    default:
        return {1.0f, 1.0f, 1.0f};
    }
}

glm::mat4 textProjection(int width, int height) {
    // One unit is one window pixel, with the origin at the bottom left and y upwards, as the text
    // positions above assume.
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f,
                      1.0f);
}

} // namespace vantreval::scene
