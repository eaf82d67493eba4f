/*
 * Paints a mask onto the canvas in the way a step's arguments ask for. paint first reshapes the
 * mask, then lays down shadow and glow, the outline, and at last the body, each over the one
 * before. The body's colour comes from gradients placed by the layer's box, and its light is
 * summed up from bevel, texture and gloss. A Style keeps references to its step and box, so both
 * must outlive it.
 */
#include "art/generator/style.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "art/generator/mistake.h"

namespace art {
namespace {

// The light comes from above, a little from the left.
constexpr float kLightX = .45f;
constexpr float kLightY = .9f;

float saturate(float value) {
    return std::clamp(value, 0.f, 1.f);
}

}  // namespace

Blend blendOf(const Step& step) {
    static const std::map<std::string_view, Blend> kBlends{{"over", Blend::over},
                                                           {"add", Blend::add},
                                                           {"atop", Blend::atop},
                                                           {"under", Blend::under},
                                                           {"erase", Blend::erase}};
    // A step without a blend is painted with "over". An unknown name throws here, and thus already
    // while a Style is being constructed.
    const auto found = kBlends.find(step.text("blend", "over"));
    if (found == kBlends.end()) throw Mistake("'blend' takes over, add, atop, under or erase");
    return found->second;
}

// The angle becomes a direction: 0 gives (0, 1), a gradient from top to bottom, and 90 gives (1,
// 0), from left to right.
Style::Style(const Step& step, const Box& box)
    : mStep(step),
      mBox(box),
      mBlend(blendOf(step)),
      mOpacity(saturate(step.real("alpha", 1))),
      mIsRadial(step.number("radial") != 0),
      mAcross(std::sin(step.real("angle") * std::numbers::pi_v<float> / 180)),
      mDown(std::cos(step.real("angle") * std::numbers::pi_v<float> / 180)) {}

// Negative lengths become 0, so callers can take "above 0" to mean that the effect is wanted.
float Style::length(std::string_view key) const {
    return static_cast<float>(std::max(0.0, mStep.number(key, 0, std::min(mBox.width, mBox.height))));
}

// An effect that reaches further out has to be counted here too. With outline 4, shadow 10 and
// blur 2, softness is 12 and the reach 3 + 4 + 24 = 31, plus a quarter of the box's height for
// text.
float Style::reach() const {
    const float overhang = mStep.layer.name == "text" ? static_cast<float>(mBox.height) / 4 : 0;
    const float softness = std::max({length("shadow"), length("glow"), length("inner")}) + length("blur");
    return 3 + overhang + length("outline") + length("rough") + 2 * softness;
}

void Style::paint(Mask shape, Canvas& canvas) const {
    // The edge is roughened before any distance is measured, so that line, outline and bevel
    // follow the rough edge.
    if (const float rough = length("rough"); rough > 0) {
        shape = roughened(shape, rough, mStep.real("scale", rough * 5), mStep.scope.seed);
    }
    if (const float line = length("line"); line > 0) {
        const Mask distance = distances(shape);
        for (size_t index = 0; index < shape.values.size(); ++index) {
            shape.values[index] *= saturate(distance.values[index] + line + .5f);
        }
    }
    const float outline = length("outline");
    // Measured after the line has hollowed the shape but before the blur, so outline and bevel
    // keep to the sharp edge. The empty mask is not read, since addBevel runs only for a bevel
    // above 0.
    const Mask distance = outline > 0 || length("bevel") > 0 ? distances(shape) : Mask(0, 0, 0, 0);
    if (const float blur = length("blur"); blur > 0) shape = blurred(std::move(shape), blur);

    if (outline > 0) {
        Mask silhouette = distance.mapped([&](float away) { return saturate(outline + .5f - away); });
        if (mStep.number("solid") != 0) silhouette = withoutHoles(silhouette);
        // With an outline, shadow and glow spread from the widened silhouette; without one, from
        // the shape itself.
        paintSurroundings(silhouette, canvas);
        const Gradient fill = mStep.gradient("outlineFill", "ink");
        canvas.paint(silhouette, mBlend, mOpacity,
                     [&](int x, int y) { return fill.at(gradientPosition(shape, x, y)); });
    } else {
        paintSurroundings(shape, canvas);
    }
    paintBody(shape, distance, canvas);
}

void Style::paintSurroundings(const Mask& silhouette, Canvas& canvas) const {
    if (const float shadow = length("shadow"); shadow > 0) {
        Mask cast = blurred(silhouette, shadow);
        // The shadow falls downwards by a share of its softness, rounded up: a shadow of 4 moves
        // by 3 pixels.
        cast.top += static_cast<int>(std::ceil(shadow * .6f));
        canvas.paint(cast, mBlend, mOpacity * .7f, [](int, int) { return Color{0, 0, .03f, 1}; });
    }
    if (const float glow = length("glow"); glow > 0) {
        const Color color = mStep.color("glowFill", "ffd870");
        canvas.paint(blurred(silhouette, glow), mBlend, mOpacity * 1.6f, [&](int, int) { return color; });
    }
}

void Style::paintBody(const Mask& shape, const Mask& distance, Canvas& canvas) const {
    const Gradient fill = mStep.gradient("fill", "ffffff");
    const Gradient accent = mStep.gradient("accent", "ffffff");
    const Color innerColor = mStep.color("innerFill", "000008/70");
    std::optional<Mask> accented, depth, lighting;
    if (mStep.has("accent")) accented = alternatePieces(shape);
    if (length("inner") > 0) depth = blurred(shape, length("inner"));
    if (mStep.has("bevel") || mStep.has("gloss") || mStep.has("grain") || mStep.has("relief")) {
        lighting = light(shape, distance);
    }
    // The order matters: the accent is mixed in first, then the light is applied, and the inner
    // colour comes last and so stays unlit. The other masks are read with the shape's own x and y,
    // so they must cover the same pixels.
    canvas.paint(shape, mBlend, mOpacity, [&](int x, int y) {
        const float position = gradientPosition(shape, x, y);
        Color color = fill.at(position);
        if (accented) color = mix(color, accent.at(position), accented->at(x, y));
        if (lighting) color = color.lit(std::clamp(lighting->at(x, y), -.9f, .9f));
        if (!depth) return color;
        // Blurring leaves about .5 at a straight edge and 1 deep inside, so the inner colour has
        // its full strength at the edge, half of it where depth is .75, and none in the middle.
        const float nearEdge = saturate(2 * (1 - depth->at(x, y))) * innerColor.a;
        return mix(color, {innerColor.r, innerColor.g, innerColor.b, 1}, nearEdge);
    });
}

Mask Style::light(const Mask& shape, const Mask& distance) const {
    Mask light(shape.left, shape.top, shape.width, shape.height);
    if (length("bevel") > 0) addBevel(distance, light);
    if (mStep.has("grain") || mStep.has("relief")) addTexture(shape, light);
    if (const float gloss = mStep.real("gloss"); gloss > 0) {
        for (int y = 0; y < light.height; ++y) {
            for (int x = 0; x < light.width; ++x) {
                const float down = mBox.locate(x + light.left, y + light.top).second;
                // Gloss lies on the upper half. It is .95 of its value at the top edge and nears
                // .45 of it towards the middle, where it fades out over the last two pixels.
                light.at(x, y) += gloss * (.45f - down) * saturate(-down * static_cast<float>(mBox.height) / 2);
            }
        }
    }
    return light;
}

void Style::addBevel(const Mask& distance, Mask& light) const {
    const float bevel = length("bevel");
    const auto roundedHeight = [&](float away) {
        // The height rises from 0 at the edge to bevel / 2 at a depth of bevel, steeply at first
        // and then levelling off. Before the blur its slope at the edge is 1 for any width, so
        // wide bevels are not brighter than narrow ones.
        const float remaining = 1 - saturate((.5f - away) / bevel);
        return (1 - remaining * remaining) * bevel / 2;
    };
    const Mask height = blurred(distance.mapped(roundedHeight), std::max(.6f, bevel / 4));
    for (int y = 0; y < light.height; ++y) {
        for (int x = 0; x < light.width; ++x) {
            const float slopeX = height.nearest(x + 1, y) - height.nearest(x - 1, y);
            const float slopeY = height.nearest(x, y + 1) - height.nearest(x, y - 1);
            // The differences span two pixels, hence the half. Height rises to the right at a left
            // edge and downwards at a top edge, so those are lit, and the opposite edges are
            // shaded.
            light.at(x, y) += (slopeX * kLightX + slopeY * kLightY) * .5f;
        }
    }
}

void Style::addTexture(const Mask& shape, Mask& light) const {
    const float grain = mStep.real("grain");
    const float relief = mStep.real("relief");
    // The same argument sets the grain of a rough edge in paint, where its default is five times
    // the roughness.
    const float scale = mStep.real("scale", 80);
    const float offset = noiseOffset(mStep.scope.seed, 2);
    for (int y = 0; y < light.height; ++y) {
        for (int x = 0; x < light.width; ++x) {
            if (shape.at(x, y) <= 0) continue;
            const float u = static_cast<float>(x) / scale + offset;
            const float v = static_cast<float>(y) / scale;
            if (grain != 0) light.at(x, y) += grain * noise(u, v);
            if (relief == 0) continue;
            // Crests of folded noise, lit from one side; the flattened contrast reads as brush strokes.
            const float slope = std::abs(noise(u - .05f, v * .6f - .02f)) - std::abs(noise(u + .05f, v * .6f + .02f));
            // The light side is capped at .6 and the shade at -1, so that relief darkens more than
            // it brightens.
            light.at(x, y) += relief * std::clamp(slope * 7, -1.f, .6f);
        }
    }
}

float Style::gradientPosition(const Mask& mask, int x, int y) const {
    const auto [across, down] = mBox.locate(x + mask.left, y + mask.top);
    // With angle 0 the top edge is at 0 and the bottom at 1. A radial gradient has 0 at the centre
    // and 1 at the middle of each side, and goes on to about 1.41 in the corners.
    return mIsRadial ? 2 * std::sqrt(across * across + down * down) : .5f + across * mAcross + down * mDown;
}

}  // namespace art
