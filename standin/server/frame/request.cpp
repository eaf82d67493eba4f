/*
 * Draws the server's random numbers and reads a call's parameters, refusing those of the wrong
 * kind or range before a handler uses them. `spend` guards balances in the same way.
 */
#include "server/request.h"

#include <numeric>

#include "core/numbers.h"
#include "server/refusal.h"

namespace standin {

// SplitMix64, which unlike the standard distributions gives the same numbers with every library.
double Dice::unit() {
    std::uint64_t bits = mState += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    // The top 53 bits, as many as a double holds exactly, scaled to at least 0 and less than 1.
    // `below` relies on 1 never coming up.
    return static_cast<double>((bits ^ bits >> 31) >> 11) * 0x1p-53;
}

int Dice::below(int count) {
    return cutToInt(unit() * count);
}

Value Dice::pick(const Value& choices) {
    return choices.empty() ? Value() : choices.elements()[below(choices.size())];
}

int Dice::weighted(const std::vector<double>& weights) {
    // With weights 1 and 3 and a draw of 0.5, `rest` starts at 2; taking off 1 leaves 1, so
    // position 1 is chosen. The loop stops at the last position, so rounding cannot lead past the
    // end.
    double rest = unit() * std::accumulate(weights.begin(), weights.end(), 0.0);
    int position = 0;
    while (position + 1 < std::ssize(weights) && (rest -= weights[position]) >= 0) ++position;
    return position;
}

std::string Request::textParam(std::string_view name) const {
    const Value param = params()[name];
    require(param.isText() || param.isNumber());
    return param.text();
}

int Request::intParam(std::string_view name, int lowest, int highest) const {
    const Value param = params()[name];
    require(param.isNumber() || (param.isText() && param.truthy()));
    const int number = param.integer();
    // Fractions are refused, not cut: 2.5 becomes 2, which differs from it.
    require(number == param.number() && number >= lowest && number <= highest);
    return number;
}

std::vector<Value> Request::listParam(std::string_view name) const {
    require(params()[name].isArray());
    return params()[name].elements();
}

Value Request::fields(std::initializer_list<std::string_view> names) {
    const Value result = Value::object();
    for (const std::string_view name : names) result.set(name, player()[name]);
    return result;
}

void spend(const Value& holder, const Value::Key& key, double amount, int code) {
    // A negative amount would add to the balance. A missing balance counts as 0, and a refusal
    // leaves the holder as it was.
    require(amount >= 0);
    require(holder[key].numberOr(0) >= amount, code);
    holder.add(key, -amount);
}

}  // namespace standin
