/*
 * Works out arithmetic by recursive descent, without building a tree: `sum` calls `product`, that
 * calls `factor`, and that calls `operand`, which returns to `sum` for brackets. Each eats what it
 * understands from the front of `mRest`, and the nesting gives the operators their precedence.
 * Spaces are not accepted.
 */
#include "art/generator/expression.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/generator/hashing.h"
#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

class Evaluator {
public:
    Evaluator(std::string_view text, const Scope& scope, double whole)
        : mText(text), mRest(text), mScope(scope), mWhole(whole) {}

    // Text left over means that something was not understood. The second test catches results such
    // as that of "1/0", which is infinite and not an error by itself.
    double run() {
        const double value = sum();
        if (!mRest.empty() || !std::isfinite(value)) fail();
        return value;
    }

private:
    [[noreturn]] void fail() const { throw Mistake("cannot work out '" + std::string(mText) + "'"); }

    bool take(char sign) {
        if (!mRest.starts_with(sign)) return false;
        mRest.remove_prefix(1);
        return true;
    }

    std::string_view takeWhile(std::string_view allowed) {
        const auto taken = mRest.substr(0, mRest.find_first_not_of(allowed));
        mRest.remove_prefix(taken.size());
        return taken;
    }

    // Collects from left to right, so "10-4-3" is 3.
    double sum() {
        for (double value = product();;) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                return value;
        }
    }

    double product() {
        for (double value = factor();;) {
            if (take('*'))
                value *= factor();
            else if (take('/'))
                value /= factor();
            else
                return value;
        }
    }

    // The percent sign binds tighter than any operator: with a `whole` of 90, "2*50%" is 2 * 45,
    // and "-50%" is -45.
    double factor() {
        if (take('-')) return -factor();
        const double value = operand();
        return take('%') ? value * mWhole / 100 : value;
    }

    double operand() {
        // Numbers are tried first, so a name cannot start with a digit. Names may hold digits for
        // the sake of `r1` to `r9`.
        if (const auto digits = takeWhile("0123456789."); !digits.empty()) return toNumber(digits);
        const auto name = takeWhile("abcdefghijklmnopqrstuvwxyz123456789");
        if (!take('(')) return variable(name);
        const double first = sum();
        // A missing second argument counts as 0. An empty name before the bracket is plain
        // grouping, which `call` answers with the first value.
        const double second = take(',') ? sum() : 0;
        if (!take(')')) fail();
        return call(name, first, second);
    }

    double variable(std::string_view name) const {
        if (name == "w") return mScope.width;
        if (name == "h") return mScope.height;
        if (name == "i") return mScope.member;
        // In a family of five, `t` is 0, 0.25, 0.5, 0.75, 1 and `u` is 0, 0.2, 0.4, 0.6, 0.8. The
        // lower limit of 1 makes `t` 0 for a single picture.
        if (name == "t") return mScope.member / std::max(1.0, mScope.members - 1.0);
        if (name == "u") return mScope.member / static_cast<double>(mScope.members);
        if (name == "k") return mScope.repetition;
        if (name == "n") return mScope.repetitions;
        // Letters sort above '9' and `takeWhile` lets no 0 through, so exactly `r1` to `r9` pass.
        if (name.size() == 2 && name[0] == 'r' && name[1] <= '9') return randomOf(mScope.chance, name[1]);
        fail();
    }

    double call(std::string_view name, double first, double second) const {
        constexpr double kDegree = std::numbers::pi / 180;
        if (name.empty()) return first;
        if (name == "sin") return std::sin(first * kDegree);
        if (name == "cos") return std::cos(first * kDegree);
        if (name == "abs") return std::abs(first);
        if (name == "floor") return std::floor(first);
        if (name == "min") return std::min(first, second);
        if (name == "max") return std::max(first, second);
        if (name == "pow") return std::pow(first, second);
        // Rounding down makes the result follow the sign of the divisor: "mod(-1,5)" is 4, where
        // `std::fmod` would give -1.
        if (name == "mod") return first - second * std::floor(first / second);
        fail();
    }

    std::string_view mText;
    std::string_view mRest;
    const Scope& mScope;
    double mWhole;
};

}  // namespace

double evaluate(std::string_view expression, const Scope& scope, double whole) {
    return Evaluator(expression, scope, whole).run();
}

}  // namespace art
