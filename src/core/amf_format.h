#pragma once

#include <cstdint>

/// The markers and limits that the AMF reader and writer share.
namespace Amf {

enum class Amf3 : std::uint8_t {
    undefined,
    null,
    no,
    yes,
    integer,
    real,
    text,
    xmlDocument,
    date,
    array,
    object,
    xml,
    bytes,
};

enum class Amf0 : std::uint8_t {
    number = 0,
    boolean = 1,
    text = 2,
    object = 3,
    null = 5,
    undefined = 6,
    reference = 7,
    keyedArray = 8,
    objectEnd = 9,
    array = 10,
    date = 11,
    longText = 12,
    unsupported = 13,
    xmlDocument = 15,
    typedObject = 16,
    switchToAmf3 = 17,
};

inline constexpr int kDeepestNesting = 200;
/// AMF3 integers have 29 bits.
inline constexpr std::int32_t kIntegerLimit = 1 << 28;

}  // namespace Amf
