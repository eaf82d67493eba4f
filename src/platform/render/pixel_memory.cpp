#include "platform/render/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSmallPage = std::size_t{4} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* PixelMemory::take(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    // Mapped with a huge page's room to spare, so that it can begin on a huge page's boundary; what is spare goes
    // back at once. Only the whole huge pages are offered, so the block holds no more memory than it uses.
    const std::size_t mapped = roundedUp(bytes, kSmallPage);
    void* whole = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (whole == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(whole);
    const std::uintptr_t aligned = roundedUp(start, kHugePage);
    if (aligned > start) munmap(whole, aligned - start);
    if (const std::size_t after = start + mapped + kHugePage - (aligned + mapped))
        munmap(reinterpret_cast<void*>(aligned + mapped), after);
    madvise(reinterpret_cast<void*>(aligned), bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void PixelMemory::give(void* block, std::size_t bytes) {
    if (bytes < kHugePage) return ::operator delete(block);
    munmap(block, roundedUp(bytes, kSmallPage));
}
