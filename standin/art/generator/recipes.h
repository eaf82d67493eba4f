#pragma once

#include "art/generator/statements.h"

namespace art {

/// The recipes that a file may use. Turns clauses into layers, checking every name and key on the way.
class RecipeBook {
public:
    /// Takes "recipe NAME key=default ..." with the recipe's layers.
    void add(const Statement& definition);

    Layer makeLayer(const Clause& clause, Kind kind) const;

private:
    struct Recipe {
        std::string mainKey;  ///< the first parameter, which may be given without its key
        Arguments defaults;
        std::vector<Clause> body;
    };

    Layer makeGroup(const Clause& call, const Recipe& recipe, Kind kind) const;

    std::map<std::string, Recipe> mRecipes;
};

}  // namespace art
