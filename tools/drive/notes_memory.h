#pragma once

#include <cstddef>
#include <map>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>

/// The pages that the monkey keeps its map of the game in, apart from the game's heap. The map grows with every place
/// and control that it sees, a block at a time through the whole walk; among the game's own blocks those would keep
/// pages of the heap resident that the game has long let go of, and a benchmark of the client's memory would count
/// them as the game's.
namespace NotesMemory {

std::pmr::memory_resource& pages();
/// What the notes' pages take, resident or not.
std::size_t bytes();

/// Gives every container of the notes the same pages, however it is made, copied or moved.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(pages().allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T* block, std::size_t count) { pages().deallocate(block, count * sizeof(T), alignof(T)); }

    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

using Text = std::basic_string<char, std::char_traits<char>, Allocator<char>>;

/// Orders texts of either kind, so that a note is looked up by any text without a copy.
struct ByText {
    using is_transparent = void;
    bool operator()(std::string_view one, std::string_view other) const { return one < other; }
};

template <class Value>
using Map = std::map<Text, Value, ByText, Allocator<std::pair<const Text, Value>>>;
using Set = std::set<Text, ByText, Allocator<Text>>;

/// The entry for a key, made empty if there is none.
template <class Notes>
auto& entry(Notes& notes, std::string_view key) {
    auto found = notes.find(key);
    if (found == notes.end()) found = notes.emplace(Text(key), typename Notes::mapped_type{}).first;
    return found->second;
}

}  // namespace NotesMemory
