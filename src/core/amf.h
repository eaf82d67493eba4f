#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// The Action Message Format: AMF3 values, and the remoting packets that carry them.
namespace Amf {

/// Input that is truncated, cyclic, too deep or otherwise damaged; or a value that contains itself.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The most that one value may hold, read or written. Each value counts one and each text, key or byte array its
/// length, and what an object stands for counts wherever it is referred to or shared: a few bytes of references
/// could otherwise stand for a tree that nobody can afford to copy, walk or send.
inline constexpr std::size_t kLargestValue = std::size_t{1} << 23;

/// A value or input past `kLargestValue`.
struct TooLarge : Error {
    using Error::Error;
};

/// Refuses a value that stands for more than `largest`, which a reader with the same bound would refuse.
std::string encode(const Value& value, std::size_t largest = kLargestValue);
/// Class names are dropped. An object that the input refers to twice is shared in the result. Input that stands for
/// more than `largest` values and bytes, counted as for `kLargestValue`, is refused; the game reads with that bound.
Value decode(std::string_view bytes, std::size_t largest = kLargestValue);

/// One call or one answer. A call's target is the function, its response the call's id ("/1"), and its body the array
/// of arguments. The answer's target is that id followed by `kOnResult` or `kOnStatus`.
struct Message {
    std::string target;
    std::string response;
    Value body;
};

inline constexpr std::string_view kContentType = "application/x-amf";
inline constexpr std::string_view kOnResult = "/onResult";
inline constexpr std::string_view kOnStatus = "/onStatus";

std::string encodePacket(const std::vector<Message>& messages);
/// Skips the headers. Bodies may be AMF0 or AMF3.
std::vector<Message> decodePacket(std::string_view bytes);

}  // namespace Amf
