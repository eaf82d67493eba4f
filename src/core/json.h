#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/value.h"

/// The bridge between JSON and `Value`. Members keep their order, and `{"$date": ms}` stands for a date.
namespace Json {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws `Json::Error`, which says where the text is damaged. Comments are allowed.
Value parse(std::string_view text);
/// Absent when the text is damaged.
Value tryParse(std::string_view text);

/// Absent members are left out; absent elements and numbers that are not finite become null.
std::string stringify(const Value& value);

}  // namespace Json
