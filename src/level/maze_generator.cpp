#include "level/maze_generator.h"

#include "level/level_rule_check.h"
#include "level/level_rules.h"
#include "level/maze_random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantreval::level {
namespace {

// A cell is 3 m of floor with a 1 m wall on its west and north sides; the map
// closes with one more wall on the east and south.
constexpr int cellSquares = 4;
constexpr int floorSquares = 3;
// The open square around the island: six cells each way, placed so that the
// moat has 5.5 m of floor to the west (where the bridge lands) and the south,
// 4.5 m to the north and east. The walls stand on the shipped maze's lines,
// x = -1 and z = 0 modulo 4 m.
constexpr int centreCells = 6;
constexpr int centreCellsBeforeOrigin = 3;
// A loop is only opened where it joins cells at least this many steps apart:
// a real second way, not a hole between neighbours.
constexpr int shortestLoop = 8;
constexpr int keyCount = 8;
// A key's spot is drawn among the cells at least this share of the farthest
// one's distance from the start and the keys placed before it.
constexpr int farEnoughPercent = 75;
constexpr int candidatesTried = 64;
// The keys' cells are drawn this many times, the longest winning walk kept...
constexpr int keyDraws = 16;
// ...which must be at least this many times the map's side (the square root
// of its area), counted from cell to cell. Walked, with the corners cut, it
// comes to about 0.85 of that: 3.5 or more, where the shipped maze's is 3.65.
// Mostly the small size falls short (a third of its candidates).
constexpr float shortestWinningWalk = 4.2f;

const MazeRecipe recipes[] = {
    {12, 11, 1, 4, 70}, // small: 49 x 45 m
    {25, 21, 3, 5, 75}, // medium: 101 x 85 m, the shipped maze's size
    {35, 30, 5, 6, 80}, // large: 141 x 121 m
};

// The maze as cells and the passages between neighbours.
class CellMaze {
public:
    CellMaze(int columns, int rows)
        : columns_(columns), rows_(rows), eastOpen_(static_cast<std::size_t>(columns * rows), 0),
          southOpen_(static_cast<std::size_t>(columns * rows), 0) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int size() const { return columns_ * rows_; }
    int cell(int i, int j) const { return j * columns_ + i; }
    glm::ivec2 place(int c) const { return {c % columns_, c / columns_}; }

    // The up to four cells beside one, without allocating: the searches below
    // ask for them thousands of times a maze.
    struct Beside {
        std::array<int, 4> cells{};
        int count = 0;
        const int* begin() const { return cells.data(); }
        const int* end() const { return cells.data() + count; }
    };
    Beside neighbours(int c) const {
        const glm::ivec2 p = place(c);
        Beside out;
        if (p.x > 0) out.cells[out.count++] = c - 1;
        if (p.x + 1 < columns_) out.cells[out.count++] = c + 1;
        if (p.y > 0) out.cells[out.count++] = c - columns_;
        if (p.y + 1 < rows_) out.cells[out.count++] = c + columns_;
        return out;
    }
    void open(int a, int b) {
        (b == a + 1 || a == b + 1 ? eastOpen_ : southOpen_)[passage(a, b)] = 1;
    }
    bool isOpen(int a, int b) const {
        return (b == a + 1 || a == b + 1 ? eastOpen_ : southOpen_)[passage(a, b)] != 0;
    }
    bool eastOpen(int i, int j) const { return eastOpen_[static_cast<std::size_t>(cell(i, j))]; }
    bool southOpen(int i, int j) const { return southOpen_[static_cast<std::size_t>(cell(i, j))]; }

    // Steps through open passages from the nearest of `from` to every cell.
    std::vector<int> stepsFrom(const std::vector<int>& from) const {
        std::vector<int> steps(static_cast<std::size_t>(size()), -1);
        std::vector<int> queue;
        queue.reserve(static_cast<std::size_t>(size()));
        for (int c : from) {
            steps[static_cast<std::size_t>(c)] = 0;
            queue.push_back(c);
        }
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int c = queue[at];
            for (int n : neighbours(c))
                if (steps[static_cast<std::size_t>(n)] < 0 && isOpen(c, n)) {
                    steps[static_cast<std::size_t>(n)] = steps[static_cast<std::size_t>(c)] + 1;
                    queue.push_back(n);
                }
        }
        return steps;
    }

    // Whether `to` lies fewer than `steps` steps from `from`: a search only
    // that deep, which in a maze's corridors reaches a few dozen cells.
    bool closerThan(int from, int to, int steps) const {
        std::vector<int> seen{from}, frontier{from}, next;
        for (int depth = 1; depth < steps && !frontier.empty(); ++depth) {
            next.clear();
            for (int c : frontier)
                for (int n : neighbours(c)) {
                    if (!isOpen(c, n) || std::find(seen.begin(), seen.end(), n) != seen.end())
                        continue;
                    if (n == to) return true;
                    seen.push_back(n);
                    next.push_back(n);
                }
            frontier.swap(next);
        }
        return false;
    }

private:
    // The passage between two neighbours is kept by the west or north one of them.
    static std::size_t passage(int a, int b) { return static_cast<std::size_t>(std::min(a, b)); }

    int columns_, rows_;
    std::vector<char> eastOpen_, southOpen_;
};

struct Centre {
    int firstColumn, firstRow; // its cells: centreCells each way from here
    bool contains(glm::ivec2 p) const {
        return p.x >= firstColumn && p.x < firstColumn + centreCells && p.y >= firstRow &&
               p.y < firstRow + centreCells;
    }
};

// Corridors grown out from the centre until every cell is reached, each
// new cell from one already reached: a tree, one way between any two places.
void growCorridors(CellMaze& maze, const Centre& centre, int newestPercent, MazeRandom& random) {
    std::vector<bool> reached(static_cast<std::size_t>(maze.size()), false);
    std::vector<int> centreCellsList;
    for (int c = 0; c < maze.size(); ++c)
        if (centre.contains(maze.place(c))) {
            reached[static_cast<std::size_t>(c)] = true;
            centreCellsList.push_back(c);
        }
    constexpr int fromCentre = -1; // the centre grows as one place
    std::vector<int> growing{fromCentre};
    std::vector<std::pair<int, int>> ways;
    while (!growing.empty()) {
        const std::size_t pick = random.chance(static_cast<std::uint64_t>(newestPercent), 100)
                                     ? growing.size() - 1
                                     : random.index(growing.size());
        const int from = growing[pick];
        ways.clear();
        const auto waysFrom = [&](int c) {
            for (int n : maze.neighbours(c))
                if (!reached[static_cast<std::size_t>(n)]) ways.emplace_back(c, n);
        };
        if (from == fromCentre)
            std::for_each(centreCellsList.begin(), centreCellsList.end(), waysFrom);
        else
            waysFrom(from);
        if (ways.empty()) {
            growing.erase(growing.begin() + static_cast<std::ptrdiff_t>(pick));
            continue;
        }
        const auto [a, b] = ways[random.index(ways.size())];
        maze.open(a, b);
        reached[static_cast<std::size_t>(b)] = true;
        growing.push_back(b);
    }
}

void openBlock(CellMaze& maze, int i0, int j0, int width, int height) {
    for (int j = j0; j < j0 + height; ++j)
        for (int i = i0; i < i0 + width; ++i) {
            if (i + 1 < i0 + width) maze.open(maze.cell(i, j), maze.cell(i + 1, j));
            if (j + 1 < j0 + height) maze.open(maze.cell(i, j), maze.cell(i, j + 1));
        }
}

// Second ways: openings between cells that were far apart, so that a wrong
// turn is not always a dead end and the maze can be walked round.
void openLoops(CellMaze& maze, int loops, MazeRandom& random) {
    std::vector<std::pair<int, int>> walls;
    for (int c = 0; c < maze.size(); ++c)
        for (int n : maze.neighbours(c))
            if (c < n && !maze.isOpen(c, n)) walls.emplace_back(c, n);
    random.shuffle(walls);
    for (const auto& [a, b] : walls) {
        if (loops == 0) break;
        if (maze.closerThan(a, b, shortestLoop)) continue;
        maze.open(a, b);
        --loops;
    }
}

// The keys' cells: each drawn among those far from the centre and from every
// key before it.
std::vector<int> keyCells(const CellMaze& maze, const Centre& centre, MazeRandom& random) {
    std::vector<int> sources;
    for (int c = 0; c < maze.size(); ++c)
        if (centre.contains(maze.place(c))) sources.push_back(c);
    std::vector<int> keys;
    while (static_cast<int>(keys.size()) < keyCount) {
        const std::vector<int> steps = maze.stepsFrom(sources);
        const int farthest = *std::max_element(steps.begin(), steps.end());
        std::vector<int> far;
        for (int c = 0; c < maze.size(); ++c)
            if (steps[static_cast<std::size_t>(c)] * 100 >= farthest * farEnoughPercent &&
                steps[static_cast<std::size_t>(c)] > 0)
                far.push_back(c);
        const int chosen = far[random.index(far.size())];
        keys.push_back(chosen);
        sources.push_back(chosen);
    }
    return keys;
}

// The shortest winning walk over the cells, in steps: from the centre
// through as many counting keys as win (cells[0] is the decoy) and back.
float winningSteps(const CellMaze& maze, const std::vector<int>& centre,
                   const std::vector<int>& keys) {
    std::vector<std::vector<int>> from{maze.stepsFrom(centre)};
    for (int key : keys)
        from.push_back(maze.stepsFrom({key}));
    from.push_back(from.front());
    std::vector<int> stops{centre.front()};
    stops.insert(stops.end(), keys.begin(), keys.end());
    stops.push_back(centre.front());
    std::vector<std::vector<float>> d(stops.size(), std::vector<float>(stops.size()));
    for (std::size_t a = 0; a < stops.size(); ++a)
        for (std::size_t b = 0; b < stops.size(); ++b)
            d[a][b] = static_cast<float>(from[a][static_cast<std::size_t>(stops[b])]);
    const unsigned counting = ((1u << keys.size()) - 1u) & ~1u;
    return shortestTour(d, counting, keysToWin);
}

std::vector<std::string> drawMap(const CellMaze& maze) {
    const int width = maze.columns() * cellSquares + 1;
    const int height = maze.rows() * cellSquares + 1;
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '#'));
    auto floor = [&](int column, int row) {
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '.';
    };
    for (int j = 0; j < maze.rows(); ++j)
        for (int i = 0; i < maze.columns(); ++i) {
            const int c0 = i * cellSquares + 1, r0 = j * cellSquares + 1;
            for (int r = 0; r < floorSquares; ++r)
                for (int c = 0; c < floorSquares; ++c) {
                    floor(c0 + c, r0 + r);
                    if (i + 1 < maze.columns() && maze.eastOpen(i, j))
                        floor(c0 + floorSquares, r0 + r);
                    if (j + 1 < maze.rows() && maze.southOpen(i, j))
                        floor(c0 + c, r0 + floorSquares);
                }
        }
    // A post where four open passages meet would stand alone in a hall: gone.
    for (int j = 1; j < maze.rows(); ++j)
        for (int i = 1; i < maze.columns(); ++i)
            if (maze.eastOpen(i - 1, j - 1) && maze.eastOpen(i - 1, j) &&
                maze.southOpen(i - 1, j - 1) && maze.southOpen(i, j - 1))
                floor(i * cellSquares, j * cellSquares);
    return rows;
}

void mark(LevelLayout& layout, const glm::vec3& at, char marker) {
    const glm::ivec2 cell = layout.cellOf(at.x, at.z);
    layout.rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)] = marker;
}

} // namespace

const MazeRecipe& mazeRecipe(MazeSize size) {
    return recipes[static_cast<int>(size)];
}

std::uint64_t candidateSeed(std::uint64_t seed, int candidate) {
    return mixSeed(seed, static_cast<std::uint64_t>(candidate));
}

std::optional<LevelPlan> mazeCandidate(std::uint64_t seed, MazeSize size) {
    const MazeRecipe& recipe = mazeRecipe(size);
    MazeRandom random(seed);
    CellMaze maze(recipe.columns, recipe.rows);
    const Centre centre{recipe.columns / 2 - centreCellsBeforeOrigin,
                        recipe.rows / 2 - centreCellsBeforeOrigin};

    growCorridors(maze, centre, recipe.newestPercent, random);
    openBlock(maze, centre.firstColumn, centre.firstRow, centreCells, centreCells);
    for (int h = 0; h < recipe.halls; ++h) {
        // One draw a line: the order of a call's arguments is the compiler's.
        const int column = random.between(0, recipe.columns - 2);
        const int row = random.between(0, recipe.rows - 2);
        openBlock(maze, column, row, 2, 2);
    }
    openLoops(maze, recipe.loopsPer100 * maze.size() / 100, random);

    // The centre's numbers, the start and the goal are the shipped maze's.
    const LevelPlan& shipped = shippedLevel();
    LevelPlan plan;
    plan.layout = shipped.layout;
    plan.layout.rows = drawMap(maze);
    plan.layout.originX =
        static_cast<float>(-(centre.firstColumn + centreCellsBeforeOrigin) * cellSquares - 1);
    plan.layout.originZ =
        static_cast<float>(-(centre.firstRow + centreCellsBeforeOrigin) * cellSquares);
    plan.start = shipped.start;
    plan.goal = shipped.goal;
    plan.goalMinY = shipped.goalMinY;
    plan.goalMaxY = shipped.goalMaxY;
    plan.keysToWin = keysToWin;

    std::vector<int> centreList;
    for (int c = 0; c < maze.size(); ++c)
        if (centre.contains(maze.place(c))) centreList.push_back(c);
    // The longest winning walk of a few draws of the keys' cells.
    std::vector<int> cells;
    float longest = -1.0f;
    for (int draw = 0; draw < keyDraws; ++draw) {
        std::vector<int> drawn = keyCells(maze, centre, random);
        random.shuffle(drawn); // which of them is the decoy, key 0
        const float steps = winningSteps(maze, centreList, drawn);
        if (steps > longest) {
            longest = steps;
            cells = std::move(drawn);
        }
    }
    const float mapSide = std::sqrt(
        static_cast<float>((maze.columns() * cellSquares + 1) * (maze.rows() * cellSquares + 1)));
    if (longest * cellSquares < shortestWinningWalk * mapSide) return std::nullopt;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const glm::ivec2 p = maze.place(cells[k]);
        const glm::vec2 floorCorner =
            plan.layout.cellCorner(p.x * cellSquares + 1, p.y * cellSquares + 1);
        // Near the middle across the cell, in its southern half: picked up
        // from the strip north of it, whose middle stays over a metre from
        // the cell's walls (where the demo's walker aims, keeping 0.9 m clear).
        KeyPlace key;
        const float across = 0.25f * static_cast<float>(random.between(-1, 1));
        const float along = 0.25f * static_cast<float>(random.between(0, 2));
        key.position = {floorCorner.x + 1.5f + across, 1.0f, floorCorner.y + 2.0f + along};
        key.counts = k != 0;
        key.zone = pickUpZone(key.position, key.counts ? keyZoneHalfWidth : decoyZoneHalfWidth);
        plan.keys.push_back(key);
    }
    mark(plan.layout, plan.start, 'S');
    for (std::size_t k = 0; k < plan.keys.size(); ++k)
        mark(plan.layout, plan.keys[k].position, static_cast<char>('0' + k));
    return plan;
}

std::optional<GeneratedLevel> generateLevel(std::uint64_t seed, MazeSize size) {
    for (int candidate = 0; candidate < candidatesTried; ++candidate) {
        std::optional<LevelPlan> plan = mazeCandidate(candidateSeed(seed, candidate), size);
        if (plan && levelRuleViolations(*plan).empty())
            return GeneratedLevel{std::move(*plan), candidate};
    }
    return std::nullopt;
}

float winningRouteRatio(const LevelPlan& plan) {
    const RouteSummary route = shortestWinningRoute(plan);
    const float area = static_cast<float>(plan.layout.columns() * plan.layout.rowCount());
    return route.complete ? route.length / std::sqrt(area) : 0.0f;
}

} // namespace vantreval::level
