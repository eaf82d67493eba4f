#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// What the driver's and the monkey's own notes hold on the heap, counted as the allocator rounds each block that a
/// container asks it for: the nodes of trees, the arrays of vectors and deques and the buffers of longer texts. A
/// benchmark of the client's memory takes these out of its figures, since they are the walk's and not the game's.
namespace HeldBytes {

/// The block that the allocator hands out for a request: a header of a word, a multiple of 16 bytes, at least 32.
constexpr std::size_t block(std::size_t requested) {
    constexpr std::size_t kHeader = sizeof(std::size_t), kAlignment = 16, kLeast = 32;
    const std::size_t rounded = (requested + kHeader + kAlignment - 1) & ~(kAlignment - 1);
    return rounded < kLeast ? kLeast : rounded;
}

/// A node of a tree of the standard library: three links and a colour before its value.
constexpr std::size_t kTreeNodeHeader = 4 * sizeof(void*);

template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> std::size_t of(const T&) {
    return 0;
}

inline std::size_t of(const std::string& text) {
    // Short texts live inside the string itself.
    constexpr std::size_t kHeldInPlace = 15;
    return text.capacity() > kHeldInPlace ? block(text.capacity() + 1) : 0;
}

template <class A, class B>
std::size_t of(const std::pair<A, B>& pair);
template <class T, class Less>
std::size_t of(const std::set<T, Less>& set);
template <class K, class V, class Less>
std::size_t of(const std::map<K, V, Less>& map);
template <class T>
std::size_t of(const std::vector<T>& vector);
template <class T>
std::size_t of(const std::deque<T>& deque);

template <class A, class B>
std::size_t of(const std::pair<A, B>& pair) {
    return of(pair.first) + of(pair.second);
}

template <class T, class Less>
std::size_t of(const std::set<T, Less>& set) {
    std::size_t bytes = set.size() * block(kTreeNodeHeader + sizeof(T));
    for (const T& each : set) bytes += of(each);
    return bytes;
}

template <class K, class V, class Less>
std::size_t of(const std::map<K, V, Less>& map) {
    std::size_t bytes = map.size() * block(kTreeNodeHeader + sizeof(std::pair<const K, V>));
    for (const auto& [key, value] : map) bytes += of(key) + of(value);
    return bytes;
}

template <class T>
std::size_t of(const std::vector<T>& vector) {
    std::size_t bytes = vector.capacity() == 0 ? 0 : block(vector.capacity() * sizeof(T));
    for (const T& each : vector) bytes += of(each);
    return bytes;
}

template <class T>
std::size_t of(const std::deque<T>& deque) {
    // Elements lie in blocks of 512 bytes (or of one element, if larger), found through an array of at least eight.
    constexpr std::size_t kBlockBytes = 512, kLeastBlocks = 8;
    constexpr std::size_t kEach = sizeof(T) < kBlockBytes ? kBlockBytes / sizeof(T) : 1;
    const std::size_t blocks = deque.size() / kEach + 1;
    std::size_t bytes = block(std::max(kLeastBlocks, blocks + 2) * sizeof(void*)) + blocks * block(kEach * sizeof(T));
    for (const T& each : deque) bytes += of(each);
    return bytes;
}

}  // namespace HeldBytes
