#pragma once

#include <cstddef>
#include <vector>

/// Memory for pixels. A large block is mapped on its own and offered to the kernel's huge pages, so that filling a
/// picture of several megabytes takes a few faults instead of one for every page of 4 KB, which in a busy process
/// doubled the time of decoding it. A smaller one comes from the heap.
namespace PixelMemory {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes);

template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class Other>
    explicit Allocator(const Allocator<Other>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) { give(block, count * sizeof(T)); }
    bool operator==(const Allocator&) const = default;
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace PixelMemory
