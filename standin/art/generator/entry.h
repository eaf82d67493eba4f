#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/generator/color.h"
#include "art/generator/expression.h"

namespace art {

using Arguments = std::map<std::string, std::string, std::less<>>;

/// One step in making something: a primitive with its arguments, or a recipe, which is a group of further layers.
struct Layer {
    std::string name;
    std::string place;  ///< for error messages
    Arguments arguments;
    std::vector<Layer> children;

    bool isGroup() const { return !children.empty(); }
};

enum class Kind { picture, sound, font, particles, skeleton };

/// One named thing of the catalogue, with its family and its recipes already spelled out.
struct Entry {
    std::string name;
    std::string place;
    std::string feature;      ///< the name of the catalogue file
    std::string destination;  ///< what followed the last `in`: "atlas", "pack map", ...
    Kind kind = Kind::picture;
    Scope scope;  ///< holds a picture's size, and a sound's length in seconds as its width
    std::vector<Layer> layers;
    std::shared_ptr<const Palette> palette;

    /// Whether some lettering in it has an English form.
    bool hasEnglish() const;
    /// Changes whenever the result would.
    uint64_t fingerprint() const;
};

/// A layer in one of its repetitions: the place where its arguments get their values.
struct Step {
    const Layer& layer;
    Scope scope;
    const Palette& palette;

    /// An argument that is left empty counts as absent, so that a recipe can pass on what it was not given.
    bool has(std::string_view key) const { return !text(key).empty(); }
    std::string_view text(std::string_view key, std::string_view fallback = {}) const;
    double number(std::string_view key, double fallback = 0, double whole = 1) const;
    float real(std::string_view key, double fallback = 0) const { return static_cast<float>(number(key, fallback)); }
    Color color(std::string_view key, std::string_view fallback) const;
    Gradient gradient(std::string_view key, std::string_view fallback) const;
};

using StepVisitor = std::function<void(const Step&)>;

/// Visits the layers in order, obeying `if`, `repeat` and `seed`. A `Mistake` is reported at the layer's place.
void forEachStep(const std::vector<Layer>& layers, const Scope& scope, const Palette& palette,
                 const StepVisitor& visit);
/// The same for all primitives of an entry, whatever recipes they are in.
void forEachPrimitive(const Entry& entry, const StepVisitor& visit);

}  // namespace art
