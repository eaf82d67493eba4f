/*
 * Walks the tree of layers from the whole picture inward, placing each step in its parent's box. A
 * group passes its box on to its children, while any other step draws a mask that its style then
 * paints. `paintStep` and `paintLayers` call each other, so nesting may be of any depth.
 */
#include "art/generator/painter.h"

#include <cmath>

#include "art/generator/style.h"

namespace art {
namespace {

/// The pixels within `reach` of the box that can matter to the canvas.
Mask maskAround(const Box& box, float reach, const Canvas& canvas) {
    // Pixels off the canvas are kept up to `reach`, since effects can carry them into view. With
    // centre 50, extent 20 and reach 5 on a canvas 100 wide, the span is 35 to 66.
    const auto span = [reach](double centre, double extent, int limit) {
        const auto clip = [&](double at) { return static_cast<int>(std::clamp<double>(at, -reach, limit + reach)); };
        return std::pair{clip(centre - extent / 2 - reach), clip(centre + extent / 2 + reach + 1)};
    };
    const auto [left, right] =
        span(box.centreX, std::abs(box.xx) * box.width + std::abs(box.xy) * box.height, canvas.width());
    const auto [top, bottom] =
        span(box.centreY, std::abs(box.yx) * box.width + std::abs(box.yy) * box.height, canvas.height());
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

void paintStep(const Step& step, const Box& parent, const Materials& materials, Canvas& canvas);

void paintLayers(const std::vector<Layer>& layers, Scope scope, const Palette& palette, const Box& box,
                 const Materials& materials, Canvas& canvas) {
    // The scope is a copy, so the children's sizes do not leak to the caller.
    scope.width = box.width;
    scope.height = box.height;
    forEachStep(layers, scope, palette, [&](const Step& step) { paintStep(step, box, materials, canvas); });
}

/// With `alpha` or `blend` a recipe is painted apart and then laid on as a whole.
void paintGroup(const Step& step, const Box& box, const Materials& materials, Canvas& canvas) {
    if (!step.has("alpha") && !step.has("blend")) {
        paintLayers(step.layer.children, step.scope, step.palette, box, materials, canvas);
        return;
    }
    // As large as the canvas, so the children's coordinates stay valid. Overlapping children do
    // not show through each other when the whole is faded.
    Canvas apart(canvas.width(), canvas.height());
    paintLayers(step.layer.children, step.scope, step.palette, box, materials, apart);
    canvas.draw(apart, 0, 0, blendOf(step), std::clamp(step.real("alpha", 1), 0.f, 1.f));
}

void paintStep(const Step& step, const Box& parent, const Materials& materials, Canvas& canvas) {
    const Box box = parent.place(step);
    // Also drops boxes that an inset has made negative.
    if (box.width < .1 || box.height < .1) return;
    if (step.layer.isGroup()) return paintGroup(step, box, materials, canvas);
    // The style comes before the mask, because its reach decides the mask's size.
    const Style style(step, box);
    Mask shape = maskAround(box, style.reach(), canvas);
    drawShape(step, box, materials, shape);
    style.paint(std::move(shape), canvas);
}

}  // namespace

Canvas paintPicture(const Entry& entry, const Materials& materials) {
    const double width = entry.scope.width;
    const double height = entry.scope.height;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    paintLayers(entry.layers, entry.scope, *entry.palette, {width, height, width / 2, height / 2}, materials, canvas);
    return canvas;
}

}  // namespace art
