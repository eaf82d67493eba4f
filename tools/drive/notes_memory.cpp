#include "drive/notes_memory.h"

#include <sys/mman.h>

#include <new>

namespace NotesMemory {
namespace {

/// Pages of their own for each block that the pools ask for, handed back to the system when let go.
class OwnPages final : public std::pmr::memory_resource {
public:
    std::size_t taken = 0;

private:
    void* do_allocate(std::size_t size, std::size_t) override {
        void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        taken += size;
        return pages;
    }
    void do_deallocate(void* pages, std::size_t size, std::size_t) override {
        munmap(pages, size);
        taken -= size;
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

OwnPages& ownPages() {
    static OwnPages pages;
    return pages;
}

}  // namespace

std::pmr::memory_resource& pages() {
    static std::pmr::synchronized_pool_resource pools(&ownPages());
    return pools;
}

std::size_t bytes() {
    return ownPages().taken;
}

}  // namespace NotesMemory
