#pragma once

#include <stdexcept>
#include <string>

namespace art {

/// Something wrong in the catalogue, told without its place. `reportAt` adds that.
struct Mistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs `work`, and turns a `Mistake` into an error that begins with `place` ("common.art:12").
template <class Work>
auto reportAt(const std::string& place, Work&& work) {
    try {
        return work();
    } catch (const Mistake& mistake) {
        throw std::runtime_error(place + ": " + mistake.what());
    }
}

}  // namespace art
