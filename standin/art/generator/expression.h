#pragma once

#include <cstdint>
#include <string_view>

namespace art {

/// What the variables of an expression stand for.
struct Scope {
    double width = 0;    ///< `w`: the width of the box being drawn in
    double height = 0;   ///< `h`
    int member = 0;      ///< `i`: the picture's place in its family
    int members = 1;     ///< `t` runs from 0 to 1 over the family, `u` from 0 to just below 1 (for loops)
    int repetition = 0;  ///< `k`
    int repetitions = 1;
    uint64_t seed = 0;    ///< of the layer's noise
    uint64_t chance = 0;  ///< `r1` to `r9`: random, and the same throughout one repetition
};

/// The value of arithmetic such as "50%+10*sin(360*t)". "100%" is `whole`, and angles are degrees.
double evaluate(std::string_view expression, const Scope& scope, double whole);

}  // namespace art
