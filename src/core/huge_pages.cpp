#include "core/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSmallPage = std::size_t{4} << 10;

std::size_t roundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* HugePages::tryTake(std::size_t bytes) noexcept {
    if (bytes < kBytes) return ::operator new(bytes, std::nothrow);
    // Mapped with a huge page's room to spare, so that it can begin on a huge page's boundary; what is spare goes
    // back at once. Only the whole huge pages are offered, so the block holds no more memory than it uses.
    const std::size_t mapped = roundedUp(bytes, kSmallPage);
    void* whole = mmap(nullptr, mapped + kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (whole == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(whole);
    const std::uintptr_t aligned = roundedUp(start, kBytes);
    if (aligned > start) munmap(whole, aligned - start);
    if (const std::size_t after = start + mapped + kBytes - (aligned + mapped))
        munmap(reinterpret_cast<void*>(aligned + mapped), after);
    madvise(reinterpret_cast<void*>(aligned), bytes / kBytes * kBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void* HugePages::take(std::size_t bytes) {
    void* block = tryTake(bytes);
    if (!block) throw std::bad_alloc();
    return block;
}

void HugePages::give(void* block, std::size_t bytes) noexcept {
    if (bytes < kBytes) return ::operator delete(block);
    munmap(block, roundedUp(bytes, kSmallPage));
}
