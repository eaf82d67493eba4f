#include "core/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kSmallPage = std::size_t{4} << 10;

/// The blocks kept, chained through their first bytes.
struct Kept {
    Kept* next;
};
std::mutex keptMutex;
Kept* kept = nullptr;

std::size_t roundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

/// What a block of this size maps: its whole huge pages and its last few pages of 4 KB, or else, where those fill half
/// a huge page or more, a last huge page. A large object's members of 5.2 MB took a fault for every 4 KB of the
/// 1.2 MB past their second huge page, which cost more than the clearing of a huge page of which 0.8 MB is left unused.
std::size_t mappedBytes(std::size_t bytes) {
    return bytes % HugePages::kBytes >= HugePages::kBytes / 2 ? roundedUp(bytes, HugePages::kBytes)
                                                              : roundedUp(bytes, kSmallPage);
}

}  // namespace

void* HugePages::tryTake(std::size_t bytes) noexcept {
    if (bytes < kBytes) return ::operator new(bytes, std::nothrow);
    // Mapped with a huge page's room to spare, so that it can begin on a huge page's boundary; what is spare goes
    // back at once. Only the whole huge pages are offered.
    const std::size_t mapped = mappedBytes(bytes);
    void* whole = mmap(nullptr, mapped + kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (whole == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(whole);
    const std::uintptr_t aligned = roundedUp(start, kBytes);
    if (aligned > start) munmap(whole, aligned - start);
    if (const std::size_t after = start + mapped + kBytes - (aligned + mapped))
        munmap(reinterpret_cast<void*>(aligned + mapped), after);
    madvise(reinterpret_cast<void*>(aligned), mapped / kBytes * kBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void* HugePages::take(std::size_t bytes) {
    void* block = tryTake(bytes);
    if (!block) throw std::bad_alloc();
    return block;
}

void HugePages::give(void* block, std::size_t bytes) noexcept {
    if (bytes < kBytes) return ::operator delete(block);
    munmap(block, mappedBytes(bytes));
}

void* HugePages::tryTakeKept() noexcept {
    {
        const std::lock_guard lock(keptMutex);
        if (Kept* block = kept) {
            kept = block->next;
            return block;
        }
    }
    return tryTake(kBytes);
}

void HugePages::keep(void* block) noexcept {
    const std::lock_guard lock(keptMutex);
    kept = new (block) Kept{kept};
}

void HugePages::giveBackKept() noexcept {
    Kept* block = nullptr;
    {
        const std::lock_guard lock(keptMutex);
        block = std::exchange(kept, nullptr);
    }
    while (block) give(std::exchange(block, block->next), kBytes);
}
