#include "level/cell_sight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantreval::level {
namespace {

// Directions as a number in [0, 4) that grows with the angle from +x
// towards +z: cheaper than atan2 and ordered the same.
double pseudoAngle(double dx, double dz) {
    if (dz >= 0.0) return dx >= 0.0 ? dz / (dx + dz) : 1.0 - dx / (dz - dx);
    return dx < 0.0 ? 2.0 - dz / (-dx - dz) : 3.0 + dx / (dx - dz);
}

constexpr double fullTurn = 4.0;
constexpr double tolerance = 1e-9;

struct Span {
    double lo, hi; // lo <= hi; may reach past 0 or 4 before it is split
};

// The directions from the eye to a square that does not hold the eye in its
// inside (it may touch it): less than half a turn, so each corner's
// direction relative to the centre's is taken the short way round.
Span spanOf(glm::dvec2 eye, glm::dvec2 lo, glm::dvec2 hi) {
    const glm::dvec2 centre = (lo + hi) * 0.5;
    const double mid = pseudoAngle(centre.x - eye.x, centre.y - eye.y);
    Span span{mid, mid};
    const glm::dvec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (const glm::dvec2& corner : corners) {
        const glm::dvec2 d = corner - eye;
        if (std::abs(d.x) + std::abs(d.y) < 1e-12) continue; // the eye sits on it
        double offset = pseudoAngle(d.x, d.y) - mid;
        if (offset > fullTurn / 2) offset -= fullTurn;
        if (offset <= -fullTurn / 2) offset += fullTurn;
        span.lo = std::min(span.lo, mid + offset);
        span.hi = std::max(span.hi, mid + offset);
    }
    return span;
}

// Splits a span at the turn's seam into one or two spans within [0, 4].
int splitAtSeam(Span span, Span out[2]) {
    if (span.lo < 0.0) {
        out[0] = {span.lo + fullTurn, fullTurn};
        out[1] = {0.0, span.hi};
        return 2;
    }
    if (span.hi > fullTurn) {
        out[0] = {span.lo, fullTurn};
        out[1] = {0.0, span.hi - fullTurn};
        return 2;
    }
    out[0] = span;
    return 1;
}

// The directions the walls so far cover: sorted, apart from one another.
class Cover {
public:
    bool covers(Span span) const {
        Span parts[2];
        const int count = splitAtSeam(span, parts);
        for (int i = 0; i < count; ++i)
            if (!coversPart(parts[i])) return false;
        return true;
    }
    bool whole() const {
        return spans_.size() == 1 && spans_[0].lo <= tolerance &&
               spans_[0].hi >= fullTurn - tolerance;
    }
    void add(Span span) {
        Span parts[2];
        const int count = splitAtSeam(span, parts);
        for (int i = 0; i < count; ++i)
            added_.push_back(parts[i]);
    }
    // Takes in what was added since the last call.
    void merge() {
        if (added_.empty()) return;
        spans_.insert(spans_.end(), added_.begin(), added_.end());
        added_.clear();
        std::sort(spans_.begin(), spans_.end(),
                  [](const Span& a, const Span& b) { return a.lo < b.lo; });
        std::size_t kept = 0;
        for (std::size_t i = 1; i < spans_.size(); ++i) {
            if (spans_[i].lo <= spans_[kept].hi + tolerance)
                spans_[kept].hi = std::max(spans_[kept].hi, spans_[i].hi);
            else
                spans_[++kept] = spans_[i];
        }
        spans_.resize(kept + 1);
    }

private:
    bool coversPart(Span part) const {
        // The last span starting at or before the part's start.
        auto after = std::upper_bound(spans_.begin(), spans_.end(), part.lo + tolerance,
                                      [](double value, const Span& s) { return value < s.lo; });
        if (after == spans_.begin()) return false;
        return std::prev(after)->hi >= part.hi - tolerance;
    }

    std::vector<Span> spans_;
    std::vector<Span> added_;
};

double distanceToSquare(glm::dvec2 eye, glm::dvec2 lo, glm::dvec2 hi) {
    const double dx = std::max({lo.x - eye.x, 0.0, eye.x - hi.x});
    const double dz = std::max({lo.y - eye.y, 0.0, eye.y - hi.y});
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

int CellSight::index(int column, int row) const {
    return (row + 1) * (columns_ + 2) + column + 1;
}

void CellSight::seeAll() {
    all_ = true;
}

bool CellSight::seen(int column, int row) const {
    if (all_) return true;
    if (column < -1 || column > columns_ || row < -1 || row > rows_) return false;
    return seen_[static_cast<std::size_t>(index(column, row))] != 0;
}

bool CellSight::anySeenTouching(glm::vec2 lo, glm::vec2 hi) const {
    if (all_) return true;
    constexpr float edge = 1e-3f; // a point on a cell's edge touches both cells
    const int c0 = std::max(-1, static_cast<int>(std::floor(lo.x - origin_.x - edge)));
    const int c1 = std::min(columns_, static_cast<int>(std::floor(hi.x - origin_.x + edge)));
    const int r0 = std::max(-1, static_cast<int>(std::floor(lo.y - origin_.y - edge)));
    const int r1 = std::min(rows_, static_cast<int>(std::floor(hi.y - origin_.y + edge)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (seen_[static_cast<std::size_t>(index(c, r))]) return true;
    return false;
}

void CellSight::look(const LevelLayout& layout, glm::vec2 eye, float clearance) {
    all_ = false;
    origin_ = {layout.originX, layout.originZ};
    columns_ = layout.columns();
    rows_ = layout.rowCount();
    seen_.assign(static_cast<std::size_t>(columns_ + 2) * static_cast<std::size_t>(rows_ + 2), 0);
    const glm::dvec2 at(eye);
    const glm::dvec2 origin(origin_);
    const glm::ivec2 home = layout.cellOf(eye.x, eye.y);
    // Cells are taken ring by ring around the eye's cell. Along any line
    // from the eye the ring number never falls, so a wall in a nearer ring
    // lies in front of whatever is behind it in a farther ring. A wall of
    // the same ring is not counted, which only errs on the side of seen.
    const int lastRing = std::max({std::abs(home.x + 1), std::abs(columns_ - home.x),
                                   std::abs(home.y + 1), std::abs(rows_ - home.y)});
    Cover cover;
    auto visit = [&](int c, int r, bool inEyeCell) {
        const glm::dvec2 lo = origin + glm::dvec2(c, r);
        const glm::dvec2 hi = lo + glm::dvec2(1.0);
        if (inEyeCell) {
            seen_[static_cast<std::size_t>(index(c, r))] = 1;
            return;
        }
        const Span span = spanOf(at, lo, hi);
        if (!cover.covers(span)) seen_[static_cast<std::size_t>(index(c, r))] = 1;
        if (layout.isWall(c, r) && distanceToSquare(at, lo, hi) >= clearance) cover.add(span);
    };
    for (int ring = 0; ring <= lastRing && !cover.whole(); ++ring) {
        const int cLo = std::max(-1, home.x - ring), cHi = std::min(columns_, home.x + ring);
        const int rLo = std::max(-1, home.y - ring), rHi = std::min(rows_, home.y + ring);
        if (ring == 0) {
            if (cLo <= cHi && rLo <= rHi) visit(home.x, home.y, true);
            continue;
        }
        for (const int r : {home.y - ring, home.y + ring}) {
            if (r < -1 || r > rows_) continue;
            for (int c = cLo; c <= cHi; ++c)
                visit(c, r, false);
        }
        for (const int c : {home.x - ring, home.x + ring}) {
            if (c < -1 || c > columns_) continue;
            for (int r = std::max(rLo, home.y - ring + 1); r <= std::min(rHi, home.y + ring - 1);
                 ++r)
                visit(c, r, false);
        }
        cover.merge();
    }
}

bool wallsHideFrom(const LevelLayout& layout, float eyeY) {
    return eyeY > 0.0f && eyeY < layout.wallHeight;
}

} // namespace vantreval::level
