/*
 * Computes new masks from masks: blurs, signed distances, filled holes, rough edges and a split
 * into alternating pieces. Blur and distance treat rows first and then columns, so that each step
 * works on a single line of numbers. Filling holes and splitting share one flood fill over a list
 * of labels. Roughening shifts pixels by a noise that is read from a repeating tile, built on
 * first use and kept. The same arguments give the same result in each run.
 */
#include "art/generator/mask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/generator/hashing.h"

namespace art {
namespace {

// Marks a pixel without a seed. Its root is a million pixels, beyond the distances in a picture of
// usual size.
constexpr float kFar = 1e12f;

/// Calls `change` on a copy of each row and then of each column, and stores what it leaves there.
template <class Change>
void alongBothAxes(Mask& mask, Change change) {
    std::vector<float> line(mask.width);
    for (int y = 0; y < mask.height; ++y) {
        std::copy_n(&mask.at(0, y), mask.width, line.begin());
        change(line);
        std::ranges::copy(line, &mask.at(0, y));
    }
    // The columns must wait until all rows are stored, because they work on the results of the
    // rows.
    line.resize(mask.height);
    for (int x = 0; x < mask.width; ++x) {
        for (int y = 0; y < mask.height; ++y) line[y] = mask.at(x, y);
        change(line);
        for (int y = 0; y < mask.height; ++y) mask.at(x, y) = line[y];
    }
}

/// A moving average whose reach need not be a whole number.
void average(std::vector<float>& line, std::vector<float>& before, float reach) {
    // `line` is overwritten from the left while its old values are still needed. The caller owns
    // the copy, so its memory serves for many lines.
    before = line;
    const int last = static_cast<int>(line.size()) - 1;
    const int whole = static_cast<int>(reach);
    // The part of a pixel that counts at both ends. A reach of 1.5 takes three whole pixels and
    // half of one on each side, in total 4, which is 2 * 1.5 + 1.
    const float rim = reach - static_cast<float>(whole);
    // Beyond the ends the last pixel repeats, so the average does not fade towards the border.
    const auto at = [&](int index) { return before[std::clamp(index, 0, last)]; };
    float sum = 0;
    for (int index = -whole; index <= whole; ++index) sum += at(index);
    for (int index = 0; index <= last; ++index) {
        const float ahead = at(index + whole + 1);
        line[index] = (sum + rim * (ahead + at(index - whole - 1))) / (2 * reach + 1);
        // Slides the window by one pixel instead of adding it up again, so the cost does not grow
        // with the reach.
        sum += ahead - at(index - whole);
    }
}

/// Felzenszwalb and Huttenlocher's transform: squared distances, from the lower envelope of one parabola a pixel.
Mask squaredDistances(Mask seeds) {
    std::vector<float> heights;
    std::vector<int> apex;
    std::vector<float> from;
    alongBothAxes(seeds, [&](std::vector<float>& line) {
        heights = line;
        apex.clear();
        from.clear();
        const int count = static_cast<int>(line.size());
        for (int next = 0; next < count; ++next) {
            // A pixel without a seed adds no parabola. If the whole line has none, it keeps its
            // `kFar` for the pass over the columns.
            if (heights[next] >= kFar) continue;
            // The first parabola holds from the far left. Crossings stay above this value, so that
            // entry is not popped.
            float crossing = -kFar;
            for (; !apex.empty(); apex.pop_back(), from.pop_back()) {
                const int last = apex.back();
                // Where the two parabolas are equally high. Seeds of height 0 at 0 and 4 cross at
                // 16 / 8 = 2; with height 9 at 4 the crossing moves to 25 / 8 = 3.125.
                crossing = (heights[next] - heights[last] + static_cast<float>(next * next - last * last)) /
                           static_cast<float>(2 * (next - last));
                // Otherwise the new parabola is already lower where the last one would begin. The
                // last one is then nowhere the lowest and is dropped.
                if (crossing > from.back()) break;
            }
            apex.push_back(next);
            from.push_back(crossing);
        }
        size_t lowest = 0;
        // `lowest` only moves forward, so the line is walked once. Seeds of height 0 at 0 and 4
        // give 0, 1, 4, 1, 0.
        for (int index = 0; index < count && !apex.empty(); ++index) {
            while (lowest + 1 < apex.size() && from[lowest + 1] < static_cast<float>(index)) ++lowest;
            const int offset = index - apex[lowest];
            // Reads the copy in `heights`, since the apex's own place in `line` may already be
            // overwritten.
            line[index] = heights[apex[lowest]] + static_cast<float>(offset * offset);
        }
    });
    return seeds;
}

/// Gives `label` to all unlabelled pixels that `belongs` accepts and that are connected to `start`. Counts them.
template <class Belongs>
int flood(const Mask& mask, std::vector<int>& labels, int start, int label, Belongs belongs) {
    int area = 0;
    // A list instead of recursion, because a large area would exhaust the call stack.
    for (std::vector<int> open{start}; !open.empty();) {
        const int index = open.back();
        open.pop_back();
        // A pixel can be in the list several times, and the label set at its first visit turns the
        // others away. So `label` must not be 0, and a start that is refused gives area 0.
        if (index < 0 || index >= std::ssize(labels) || labels[index] != 0 || !belongs(mask.values[index])) continue;
        labels[index] = label;
        ++area;
        open.insert(open.end(), {index - 1, index + 1, index - mask.width, index + mask.width});
    }
    return area;
}

// Must be a power of two, because `noise` wraps its coordinates with a bit mask.
constexpr int kNoiseSide = 1024;
// The coarsest cells along one side, each 128 pixels wide. It is also the distance after which
// `noise` repeats.
constexpr int kNoiseCells = 8;

/// Perlin's gradient noise, repeating after `cells`.
float gradientNoise(float x, float y, int cells, const std::vector<std::pair<float, float>>& slopes) {
    // The cast cuts towards zero, so x and y must not be negative.
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const float dx = x - static_cast<float>(column);
    const float dy = y - static_cast<float>(row);
    const auto corner = [&](int right, int down) {
        // The remainder joins the opposite edges: with 8 cells, the right neighbour of column 7 is
        // column 0.
        const auto [slopeX, slopeY] = slopes[(row + down) % cells * cells + (column + right) % cells];
        return slopeX * (dx - static_cast<float>(right)) + slopeY * (dy - static_cast<float>(down));
    };
    const auto blend = [](float from, float to, float share) {
        // The curve is flat at both ends, so neighbouring cells meet without a crease. A share of
        // .25 becomes .15625.
        return from + (to - from) * share * share * (3 - 2 * share);
    };
    return blend(blend(corner(0, 0), corner(1, 0), dx), blend(corner(0, 1), corner(1, 1), dx), dy);
}

Mask makeNoiseTile() {
    Mask tile(0, 0, kNoiseSide, kNoiseSide);
    float strength = 1.5f;
    // Adds six layers, from 8 to 256 cells a side, each with half the strength of the one before:
    // 1.5, .75 and so on. In the finest one a cell is 4 pixels wide.
    for (int cells = kNoiseCells; cells <= kNoiseSide / 4; cells *= 2, strength *= .5f) {
        std::vector<std::pair<float, float>> slopes;
        for (int index = 0; index < cells * cells; ++index) {
            // The number of cells is the seed, so each layer has slopes of its own and they are
            // the same in each run.
            const double angle = randomOf(cells, index) * 2 * std::numbers::pi;
            slopes.emplace_back(std::cos(angle), std::sin(angle));
        }
        // The side of the tile spans exactly `cells` cells, without which its edges would not
        // join.
        const float step = static_cast<float>(cells) / kNoiseSide;
        for (int y = 0; y < kNoiseSide; ++y) {
            for (int x = 0; x < kNoiseSide; ++x) {
                tile.at(x, y) += strength * gradientNoise(step * float(x), step * float(y), cells, slopes);
            }
        }
    }
    return tile;
}

template <class Read>
float interpolate(float x, float y, Read read) {
    // Rounds down for negative numbers too: -.25 gives -1 and a share of .75. An exact -2 gives -3
    // with a share of 1, which reads the same pixel.
    const int left = static_cast<int>(x) - (x < 0);
    const int top = static_cast<int>(y) - (y < 0);
    const float dx = x - static_cast<float>(left);
    const float dy = y - static_cast<float>(top);
    // Asks for neighbours that may lie outside, so `read` has to clamp or wrap its coordinates.
    return (read(left, top) * (1 - dx) + read(left + 1, top) * dx) * (1 - dy) +
           (read(left, top + 1) * (1 - dx) + read(left + 1, top + 1) * dx) * dy;
}

}  // namespace

float Mask::nearest(int x, int y) const {
    return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

// Radii below a pixel work as well: .7 gives each average a reach of .35. A radius of 0 changes
// nothing.
Mask blurred(Mask mask, float radius) {
    std::vector<float> scratch;
    alongBothAxes(mask, [&](std::vector<float>& line) {
        // Three averages come close to a Gaussian.
        for (int pass = 0; pass < 3; ++pass) average(line, scratch, radius / 2);
    });
    return mask;
}

// Positive outside the shape and negative inside, in pixels. An empty mask gives about a million
// everywhere, and a full one about minus a million.
Mask distances(const Mask& shape) {
    // A partly covered pixel tells how far from its centre the edge runs.
    const auto seed = [](float cover) { return cover <= 0 ? kFar : cover >= .5f ? 0 : (.5f - cover) * (.5f - cover); };
    // Runs once to the shape and once to its complement. A cover of .25 seeds .0625, whose root
    // says that the edge is .25 pixels away.
    Mask outside = squaredDistances(shape.mapped(seed));
    const Mask inside = squaredDistances(shape.mapped([&](float cover) { return seed(1 - cover); }));
    for (size_t index = 0; index < outside.values.size(); ++index) {
        const float cover = shape.values[index];
        const float distance = std::sqrt(outside.values[index]) - std::sqrt(inside.values[index]);
        // The edge runs between the pixel centres, not through them. An empty pixel beside a full
        // one measures 1 and becomes .6; the full one measures -1 and becomes -.6.
        outside.values[index] = cover <= 0 ? distance - .4f : cover >= 1 ? distance + .4f : distance;
    }
    return outside;
}

Mask withoutHoles(const Mask& shape) {
    std::vector<int> outside(shape.values.size());
    // Starts at the top left corner, which has to lie outside the shape: with a cover of .99 or
    // more there, nothing is reached and the whole mask is filled. Soft outer edges count as
    // outside and keep their cover.
    flood(shape, outside, 0, 1, [](float cover) { return cover < .99f; });
    Mask result = shape;
    for (size_t index = 0; index < outside.size(); ++index) {
        if (!outside[index]) result.values[index] = 1;
    }
    return result;
}

Mask roughened(const Mask& shape, float amount, float scale, uint64_t seed) {
    Mask result = shape;
    const float offset = noiseOffset(seed, 0);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            // `scale` is the number of pixels to one unit of noise, so a larger one gives longer
            // waves. It must not be 0.
            const float u = float(x) / scale + offset;
            const float v = float(y) / scale;
            // Reads from `shape` and not from `result`, which is already partly changed. The shift
            // by 3.3 and 4.7 takes the vertical push from another part of the noise, so it does
            // not simply follow the horizontal one.
            result.at(x, y) =
                interpolate(float(x) + amount * noise(u, v), float(y) + amount * noise(u + 3.3f, v + 4.7f),
                            [&](int column, int row) { return shape.nearest(column, row); });
        }
    }
    return result;
}

// Gives the largest piece 0 and switches between 0 and 1 as the pieces get smaller, except that
// pieces of nearly equal size share a value.
Mask alternatePieces(const Mask& shape) {
    std::vector<int> labels(shape.values.size());
    std::vector<std::pair<int, int>> pieces;  // area and label
    for (int index = 0; index < std::ssize(labels); ++index) {
        if (labels[index] != 0 || shape.values[index] < .7f) continue;
        // Counts from 1, because 0 stands for pixels without a piece.
        const int label = static_cast<int>(pieces.size()) + 1;
        pieces.emplace_back(flood(shape, labels, index, label, [](float cover) { return cover >= .7f; }), label);
    }
    // Mirrored pieces differ by a few pixels, and must not come out in different colours.
    std::ranges::sort(pieces, std::greater{});
    // Indexed by label, not by rank. Place 0 stays 0 for the pixels outside all pieces, and so
    // does the place of the largest piece.
    std::vector<float> chosen(pieces.size() + 1);
    for (size_t rank = 1; rank < pieces.size(); ++rank) {
        // For areas of 1000, 900 and 400, the second is a twin, as 90000 is more than 85000, and
        // stays at 0. The third is not, as 40000 is less than 76500, and gets 1.
        const bool isTwin = pieces[rank].first * 100 > pieces[rank - 1].first * 85;
        const float previous = chosen[pieces[rank - 1].second];
        chosen[pieces[rank].second] = isTwin ? previous : 1 - previous;
    }
    Mask result = shape;
    for (size_t index = 0; index < labels.size(); ++index) result.values[index] = chosen[labels[index]];
    // Pixels below .7 belong to no piece. The blur carries the 1 into those soft edges, and
    // doubling turns a share of .5 or more into a full 1.
    return blurred(result, .7f).mapped([](float share) { return std::min(1.f, share * 2); });
}

float noise(float x, float y) {
    // Built by the first call, and only once even if several threads arrive together; later calls
    // just read it.
    static const Mask tile = makeNoiseTile();
    constexpr float kCell = kNoiseSide / kNoiseCells;
    // The bit mask wraps negative coordinates too: column -1 becomes 1023.
    return interpolate(x * kCell, y * kCell,
                       [](int column, int row) { return tile.at(column & (kNoiseSide - 1), row & (kNoiseSide - 1)); });
}

float noiseOffset(uint64_t seed, int axis) {
    // Spreads the start over one full repeat of the tile, from 0 to 8, so different seeds read
    // different parts of it.
    return static_cast<float>(randomOf(seed, axis)) * kNoiseCells;
}

}  // namespace art
