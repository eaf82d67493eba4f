#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/scene/geometry.h"

/// Makes each of red, green, blue and alpha from all four, plus an offset. Adjustments apply in the order of the calls.
///
///     icon->setFilter(Filter::color(ColorMatrix().saturation(-1).brightness(-0.2)));
struct ColorMatrix {
    /// Four rows of four factors and an offset, which counts from 0 to 255.
    std::array<float, 20> values{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    /// Each amount runs from -1 to 1, and 0 changes nothing. A hue of 1 is half a turn of the colour wheel.
    ColorMatrix brightness(double amount) const;
    ColorMatrix contrast(double amount) const;
    ColorMatrix saturation(double amount) const;
    ColorMatrix hue(double amount) const;
    /// This matrix followed by the other.
    ColorMatrix then(const ColorMatrix& other) const;
    bool operator==(const ColorMatrix&) const = default;
};

/// Changes how a display object and everything in it is drawn. One filter may serve many objects.
class Filter {
public:
    /// A blurred silhouette behind the object. Lengths are in the object's own space.
    struct Halo {
        Color color = 0;
        double alpha = 1;
        double radius = 4;
        Point offset;
        /// Above 1 the halo is denser.
        double strength = 1;
    };

    /// Costs next to nothing.
    static std::shared_ptr<const Filter> color(const ColorMatrix& matrix);
    static std::shared_ptr<const Filter> grey();
    /// These cost two off-screen passes at every picture. Text has cheaper shadows of its own.
    static std::shared_ptr<const Filter> glow(Color color, double alpha = 1, double radius = 4, double strength = 2);
    static std::shared_ptr<const Filter> dropShadow(Point offset, Color color = 0, double alpha = 0.5,
                                                    double radius = 4);

    std::optional<ColorMatrix> colorMatrix;
    std::optional<Halo> halo;
};
