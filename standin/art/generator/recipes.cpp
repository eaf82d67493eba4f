/*
 * Turns clauses into a tree of layers. A clause that names a primitive becomes a leaf with checked
 * arguments; one that names a recipe becomes a group, whose body is filled in with the call's
 * values and sent through `makeLayer` again. A recipe's body is checked only when it is called, so
 * it may use recipes that are added after it, as long as they are there by the time of the call.
 */
#include "art/generator/recipes.h"

#include <fmt/core.h>

#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

constexpr std::string_view kFlowKeys = "if repeat seed";
constexpr std::string_view kPlacementKeys = "x y w h size inset rotate flip alpha blend";
constexpr std::string_view kStyleKeys =
    "fill angle radial accent line outline outlineFill solid shadow glow glowFill inner innerFill bevel gloss blur "
    "rough grain relief scale";
constexpr std::string_view kPoseKeys = "x y scale scaleX scaleY rotation alpha color image";

struct Primitive {
    std::string_view name;
    Kind kind;
    std::string_view keys;  ///< the first may be given without its key
};

// The order of the keys matters: in "star gold", the bare word belongs to `fill`, the first key of
// "star".
constexpr Primitive kPrimitives[] = {
    {"box", Kind::picture, "fill radius cut"},
    {"disc", Kind::picture, "fill"},
    {"star", Kind::picture, "fill points depth"},
    {"path", Kind::picture, "d stroke"},
    {"shape", Kind::picture, "name"},
    {"text", Kind::picture, "zh en font"},
    {"spot", Kind::picture, "fill falloff"},
    {"rays", Kind::picture, "fill count"},
    {"clouds", Kind::picture, "fill cover stretch soft"},
    {"ridge", Kind::picture, "fill peaks span sharp"},
    {"tone", Kind::sound, "pitch to voice at length attack decay gain cutoff vibrato"},
    {"notes", Kind::sound, "score voice at step hold gain transpose loop"},
    {"reverb", Kind::sound, "amount"},
    {"glyphs", Kind::font, "chars h overlap"},
    {"emitter", Kind::particles,
     "type maxParticles blendSource blendDestination lifespan startSize endSize emitAngle startRotation endRotation "
     "speed radialAcceleration tangentialAcceleration maxRadius minRadius rotatePerSecond emitterVariance gravity "
     "startColor startColorVariance endColor endColorVariance"},
    {"animation", Kind::skeleton, "duration loop"},
    {"bone", Kind::skeleton, "image name parent blend pivotX pivotY"},
    {"key", Kind::skeleton, "time easing"},
};

const Primitive* findPrimitive(std::string_view name) {
    const auto* found = std::ranges::find(kPrimitives, name, &Primitive::name);
    return found == std::end(kPrimitives) ? nullptr : found;
}

// Sounds, fonts and particles take only their own keys and the flow keys. Placement and style are
// for pictures, poses for skeletons.
bool accepts(const Primitive& primitive, std::string_view key) {
    if (isAmong(key, primitive.keys) || isAmong(key, kFlowKeys)) return true;
    if (primitive.kind == Kind::skeleton) return isAmong(key, kPoseKeys);
    return primitive.kind == Kind::picture && (isAmong(key, kPlacementKeys) || isAmong(key, kStyleKeys));
}

Layer makePrimitive(const Clause& clause, const Primitive& primitive, Kind kind) {
    // A font's glyphs are drawn, so its entry may hold picture primitives beside its own.
    const bool drawsGlyph = kind == Kind::font && primitive.kind == Kind::picture;
    if (primitive.kind != kind && !drawsGlyph) {
        throw Mistake(fmt::format("'{}' does not belong in this kind of entry", primitive.name));
    }
    Layer layer{clause.words[0], clause.place, parseArguments(clause.words, 1, split(primitive.keys, ' ')[0]), {}};
    for (const auto& [key, value] : layer.arguments) {
        if (!accepts(primitive, key)) throw Mistake(fmt::format("'{}' has no parameter '{}'", layer.name, key));
    }
    return layer;
}

}  // namespace

void RecipeBook::add(const Statement& definition) {
    const auto& words = definition[0].words;
    if (words.size() < 2 || definition.size() < 2) throw Mistake("a recipe needs a name and at least one layer");
    // A recipe can neither replace a primitive nor be defined twice.
    if (findPrimitive(words[1]) || mRecipes.contains(words[1])) throw Mistake("'" + words[1] + "' is already defined");
    // For "recipe badge label=New tone=gold" the main key is "label", so a call may give the label
    // as a bare word.
    mRecipes[words[1]] = {words.size() > 2 ? split(words[2], '=')[0] : "",
                          parseArguments(words, 2, ""),
                          {definition.begin() + 1, definition.end()}};
}

Layer RecipeBook::makeLayer(const Clause& clause, Kind kind) const {
    // The error thrown by `reportAt` is no longer a `Mistake`, so the calls further out let it
    // pass and the innermost place is the one reported.
    return reportAt(clause.place, [&] {
        const std::string& name = clause.words[0];
        // Primitives are matched against the whole name, so the choices around a "?" can only be
        // recipes.
        if (const Primitive* primitive = findPrimitive(name)) return makePrimitive(clause, *primitive, kind);
        // "special?usual" is the first of them that exists.
        for (const auto& choice : split(name, '?')) {
            const auto recipe = mRecipes.find(choice);
            if (recipe != mRecipes.end()) return makeGroup(clause, recipe->second, kind);
        }
        throw Mistake("unknown recipe '" + name + "'");
    });
}

Layer RecipeBook::makeGroup(const Clause& call, const Recipe& recipe, Kind kind) const {
    // A clause's place lists the recipes that led to it.
    if (call.place.find(": in " + call.words[0] + " (") != std::string::npos) throw Mistake("the recipe uses itself");
    Layer group{call.words[0], call.place, {}, {}};
    // The caller's values replace defaults before any default is worked out, so one that is made
    // from another parameter follows what the caller gave.
    Arguments variables = recipe.defaults;
    for (const auto& [key, value] : parseArguments(call.words, 1, recipe.mainKey)) {
        // Parameters are tried first: a recipe that declares "w" receives it as a variable, and it
        // does not size the group.
        if (variables.contains(key)) {
            // An empty value leaves the default, so a recipe can hand on an optional parameter
            // that it was not given itself.
            if (!value.empty()) variables[key] = value;
        } else if (isAmong(key, kFlowKeys) || isAmong(key, kPlacementKeys)) {
            group.arguments[key] = value;
        } else {
            throw Mistake(fmt::format("'{}' has no parameter '{}'", group.name, key));
        }
    }
    // A default may be made from another parameter.
    for (auto& [key, value] : variables) value = substitute(value, variables, true);

    // A copy, because place and words are rewritten for this call while the recipe serves others.
    for (Clause clause : recipe.body) {
        // A clause at common.art:12, called from menu.art:7, gets the place "menu.art:7: in badge
        // (common.art:12)". The check for recursion above searches for this very wording, so the
        // two must change together.
        clause.place = fmt::format("{}: in {} ({})", call.place, group.name, clause.place);
        // The first word is filled in as well, so a parameter can choose which recipe or primitive
        // is used.
        for (auto& word : clause.words) word = reportAt(clause.place, [&] { return substitute(word, variables); });
        group.children.push_back(makeLayer(clause, kind));
    }
    return group;
}

}  // namespace art
