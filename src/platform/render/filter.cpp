/*
 * Builds colour adjustments as matrices of four rows by five columns, and the filter objects that
 * carry either a matrix or a halo. Each adjustment works out its own matrix through `mixing`, some
 * by way of `scaling`, and passes it to `then`, which puts it after the matrix it was called on.
 * No matrix is changed in place, so a chain of calls must use what the last one returns.
 */
#include "platform/render/filter.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace {

// The three add up to 1, and so does each row that `saturation` and `hue` make from them, which
// leaves greys as they are.
constexpr float kLumaRed = 0.299f;
constexpr float kLumaGreen = 0.587f;
constexpr float kLumaBlue = 0.114f;

using Row = std::array<float, 3>;

/// A matrix that leaves alpha alone.
ColorMatrix mixing(Row red, Row green, Row blue, float offset = 0) {
    // Starts as the identity; only the first three rows are overwritten, so the fourth still
    // passes alpha through.
    ColorMatrix matrix;
    int start = 0;
    for (const Row& row : {red, green, blue}) {
        std::ranges::copy(row, matrix.values.begin() + start);
        matrix.values[start + 4] = offset;
        start += 5;
    }
    return matrix;
}

ColorMatrix scaling(float factor, float offset) {
    return mixing({factor, 0, 0}, {0, factor, 0}, {0, 0, factor}, offset);
}

}  // namespace

ColorMatrix ColorMatrix::brightness(double amount) const {
    return then(scaling(1, static_cast<float>(amount * 255)));
}

ColorMatrix ColorMatrix::contrast(double amount) const {
    // The offset holds 128 in place: an amount of 0.5 gives a factor of 1.5 and an offset of -64,
    // and 128 * 1.5 - 64 is 128 again.
    return then(scaling(static_cast<float>(amount + 1), static_cast<float>(-128 * amount)));
}

ColorMatrix ColorMatrix::saturation(double amount) const {
    const auto kept = static_cast<float>(amount + 1);
    const float red = (1 - kept) * kLumaRed;
    const float green = (1 - kept) * kLumaGreen;
    const float blue = (1 - kept) * kLumaBlue;
    return then(mixing({red + kept, green, blue}, {red, green + kept, blue}, {red, green, blue + kept}));
}

ColorMatrix ColorMatrix::hue(double amount) const {
    const auto cosine = static_cast<float>(std::cos(amount * kPi));
    const auto sine = static_cast<float>(std::sin(amount * kPi));
    const float red = (1 - cosine) * kLumaRed;
    const float green = (1 - cosine) * kLumaGreen;
    const float blue = (1 - cosine) * kLumaBlue;
    return then(mixing({red + cosine - sine * kLumaRed, green - sine * kLumaGreen, blue + sine * (1 - kLumaBlue)},
                       {red + sine * 0.143f, green + cosine + sine * 0.14f, blue - sine * 0.283f},
                       {red - sine * (1 - kLumaRed), green + sine * kLumaGreen, blue + cosine + sine * kLumaBlue}));
}

ColorMatrix ColorMatrix::then(const ColorMatrix& other) const {
    ColorMatrix result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The last column takes the other's offset, plus this matrix's offsets passed through
            // the other's factors: brightness 0.2 and then contrast 0.5 give 51 * 1.5 - 64 = 12.5.
            float sum = column == 4 ? other.values[row * 5 + 4] : 0;
            for (int i = 0; i < 4; ++i) sum += other.values[row * 5 + i] * values[i * 5 + column];
            result.values[row * 5 + column] = sum;
        }
    }
    return result;
}

std::shared_ptr<const Filter> Filter::color(const ColorMatrix& matrix) {
    return std::make_shared<Filter>(Filter{.colorMatrix = matrix});
}

std::shared_ptr<const Filter> Filter::grey() {
    // Made at the first call and shared by all callers after that.
    static const std::shared_ptr<const Filter> filter = color(ColorMatrix().saturation(-1));
    return filter;
}

std::shared_ptr<const Filter> Filter::glow(Color color, double alpha, double radius, double strength) {
    return std::make_shared<Filter>(Filter{.halo = Halo{color, alpha, radius, {}, strength}});
}

std::shared_ptr<const Filter> Filter::dropShadow(Point offset, Color color, double alpha, double radius) {
    return std::make_shared<Filter>(Filter{.halo = Halo{color, alpha, radius, offset}});
}
