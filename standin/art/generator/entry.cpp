/*
 * Walks the layers of an entry and hands each wanted one to a visitor as a step, whose scope gives
 * its arguments their values. Groups are entered with the scope of their own step, so children
 * inherit its repetition and random numbers. The fingerprint is taken from the unevaluated texts
 * instead.
 */
#include "art/generator/entry.h"

#include <fmt/core.h>

#include "art/generator/hashing.h"
#include "art/generator/mistake.h"

namespace art {
namespace {

bool anyHasEnglish(const std::vector<Layer>& layers) {
    return std::ranges::any_of(layers, [](const Layer& layer) {
        const auto english = layer.arguments.find("en");
        return (english != layer.arguments.end() && !english->second.empty()) || anyHasEnglish(layer.children);
    });
}

uint64_t hashLayers(const std::vector<Layer>& layers, uint64_t hash) {
    // The brackets mark where a layer's children begin and end, so that a layer inside another
    // hashes differently from one after it.
    for (const Layer& layer : layers) {
        hash = hashOf(layer.name + "(", hash);
        for (const auto& [key, value] : layer.arguments) hash = hashOf(key + "=" + value + "\n", hash);
        hash = hashOf(")", hashLayers(layer.children, hash));
    }
    return hash;
}

/// `if=` is false when empty or 0; arithmetic goes in brackets, so that any other text can simply be true.
bool isWanted(const Step& step) {
    // Asks `contains` and not `has`, because an `if` that is present but empty means false, while
    // a missing one means true.
    if (!step.layer.arguments.contains("if")) return true;
    const auto condition = step.text("if");
    return condition.starts_with('(') ? step.number("if") > 0 : !condition.empty() && condition != "0";
}

void visitRepetitions(Step step, const StepVisitor& visit) {
    if (step.has("seed")) step.scope.seed = hashOf(step.text("seed"));
    if (!step.has("repeat")) {
        if (isWanted(step)) visit(step);
        return;
    }
    // Every repetition overwrites the scope's seed, so the base is kept aside to derive each one
    // from the same value. A count of zero or less visits nothing.
    const uint64_t seed = step.scope.seed;
    step.scope.repetitions = static_cast<int>(step.number("repeat"));
    for (int repetition = 0; repetition < step.scope.repetitions; ++repetition) {
        step.scope.repetition = repetition;
        step.scope.chance = step.scope.seed = hashOf(std::to_string(repetition), seed);
        // Tested anew each time, so "if=(k-1)" leaves out repetitions 0 and 1.
        if (isWanted(step)) visit(step);
    }
}

}  // namespace

bool Entry::hasEnglish() const {
    return anyHasEnglish(layers);
}

// The whole palette counts, even colours the entry does not use. Place, feature and destination
// are left out.
uint64_t Entry::fingerprint() const {
    uint64_t hash = hashOf(
        fmt::format("{} {} {} {} {} {}", name, scope.width, scope.height, scope.member, scope.members, scope.seed));
    for (const auto& [key, value] : *palette) hash = hashOf(value, hashOf(key, hash));
    return hashLayers(layers, hash);
}

std::string_view Step::text(std::string_view key, std::string_view fallback) const {
    const auto found = layer.arguments.find(key);
    return found == layer.arguments.end() || found->second.empty() ? fallback : found->second;
}

double Step::number(std::string_view key, double fallback, double whole) const {
    return has(key) ? evaluate(text(key), scope, whole) : fallback;
}

Color Step::color(std::string_view key, std::string_view fallback) const {
    return parseColor(text(key, fallback), palette);
}

Gradient Step::gradient(std::string_view key, std::string_view fallback) const {
    return {text(key, fallback), palette};
}

void forEachStep(const std::vector<Layer>& layers, const Scope& scope, const Palette& palette,
                 const StepVisitor& visit) {
    for (size_t index = 0; index < layers.size(); ++index) {
        Step step{layers[index], scope, palette};
        // The index gives two equal layers different noise. Inserting a layer shifts the noise of
        // those after it, unless they set `seed`.
        step.scope.seed = hashOf(std::to_string(index), scope.seed);
        reportAt(step.layer.place, [&] { visitRepetitions(step, visit); });
    }
}

void forEachPrimitive(const Entry& entry, const StepVisitor& visit) {
    // A `std::function`, so that it can name itself. The reference it holds to itself is good only
    // until this call returns.
    const StepVisitor descend = [&](const Step& step) {
        if (step.layer.isGroup())
            forEachStep(step.layer.children, step.scope, step.palette, descend);
        else
            visit(step);
    };
    forEachStep(entry.layers, entry.scope, *entry.palette, descend);
}

}  // namespace art
