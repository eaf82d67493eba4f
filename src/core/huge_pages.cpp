#include "core/huge_pages.h"

#include <sys/mman.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr std::size_t kSmallPage = std::size_t{4} << 10;

/// How many blocks are kept ready while something large is being made. The thing made takes one about every half
/// millisecond and making one takes a fraction of that, so two keep it from waiting; more would only be memory held.
constexpr std::size_t kReadyAhead = 2;

/// A block kept, chained through its first bytes.
struct Kept {
    Kept* next;
};

/// The blocks kept, and the thread that makes fresh ones ready among them while asked to.
struct KeptBlocks {
    std::mutex mutex;
    Kept* first = nullptr;
    std::size_t count = 0;
    /// How many times the kept were given back: a block made while they were is given back too.
    std::uint64_t givenBack = 0;
    int askers = 0;
    /// The system refused the last block made ahead, so none is made until one is taken again.
    bool refused = false;
    bool stopping = false;
    std::condition_variable wanted;
    std::thread maker;

    ~KeptBlocks() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wanted.notify_one();
        if (maker.joinable()) maker.join();
    }

    bool wantsOne() const { return askers > 0 && count < kReadyAhead && !refused; }
    void push(void* block) {
        first = new (block) Kept{first};
        ++count;
    }
    void makeAhead();
};
KeptBlocks kept;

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

/// Has the kernel give the block its pages now, cleared, by writing into each. Asked to fill them in at once
/// (`MADV_POPULATE_WRITE`), the kernel holds the process's map for reading meanwhile, and a decoding that mapped memory
/// of its own waited for it.
void fillIn(void* block) {
    auto* bytes = static_cast<volatile unsigned char*>(block);
    for (std::size_t page = 0; page < HugePages::kBytes; page += kSmallPage) bytes[page] = 0;
}

/// The page maker's loop. A fresh huge page is cleared inside the fault that first touches it, and on a virtual
/// machine that hands its free memory to its host, first backed again by the host: for a tree of 126 MB made alone
/// that was a sixth of its making. Made here, that waiting is done beside the making instead of within it.
void KeptBlocks::makeAhead() {
    std::unique_lock lock(mutex);
    for (;;) {
        wanted.wait(lock, [this] { return stopping || wantsOne(); });
        if (stopping) return;
        const std::uint64_t givenBackBefore = givenBack;
        lock.unlock();
        void* block = HugePages::tryTake(HugePages::kBytes);
        if (block) fillIn(block);
        lock.lock();
        if (!block) {
            refused = true;
        } else if (givenBack != givenBackBefore) {
            lock.unlock();
            HugePages::give(block, HugePages::kBytes);
            lock.lock();
        } else {
            push(block);
        }
    }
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
        const std::lock_guard lock(kept.mutex);
        kept.refused = false;
        if (Kept* block = kept.first) {
            kept.first = block->next;
            --kept.count;
            if (kept.wantsOne()) kept.wanted.notify_one();
            return block;
        }
        if (kept.wantsOne()) kept.wanted.notify_one();
    }
    return tryTake(kBytes);
}

void HugePages::keep(void* block) noexcept {
    const std::lock_guard lock(kept.mutex);
    kept.push(block);
}

void HugePages::giveBackKept() noexcept {
    Kept* block = nullptr;
    {
        const std::lock_guard lock(kept.mutex);
        block = std::exchange(kept.first, nullptr);
        kept.count = 0;
        ++kept.givenBack;
        if (kept.wantsOne()) kept.wanted.notify_one();
    }
    while (block) give(std::exchange(block, block->next), kBytes);
}

void HugePages::beginMakingAhead() noexcept {
    const std::lock_guard lock(kept.mutex);
    ++kept.askers;
    if (!kept.maker.joinable()) {
        try {
            kept.maker = std::thread([] { kept.makeAhead(); });
        } catch (const std::system_error&) {
            // With no thread to make them, blocks are made where they are taken, as they would be anyway.
        }
    }
    if (kept.wantsOne()) kept.wanted.notify_one();
}

void HugePages::endMakingAhead() noexcept {
    const std::lock_guard lock(kept.mutex);
    --kept.askers;
}
