#pragma once

#include <cstddef>

/// A standard allocator over two functions of a memory of its own: one that takes a block of so many bytes, and one
/// that gives it back with the same count.
template <class T, auto take, auto give>
struct AllocatorOver {
    using value_type = T;
    template <class Other>
    struct rebind {
        using other = AllocatorOver<Other, take, give>;
    };

    AllocatorOver() = default;
    template <class Other>
    explicit AllocatorOver(const AllocatorOver<Other, take, give>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { give(block, count * sizeof(T)); }
    bool operator==(const AllocatorOver&) const = default;
};
