// Where a part of a tree or an object's index lies: in the region's block while a region stands and has room for it,
// else on huge pages of its own from a huge page's size, or on the heap.

#include <cstring>
#include <new>

#include "core/huge_pages.h"
#include "core/value_storage.h"

namespace {

/// Room for the size before such a part, keeping it aligned as a region's parts are.
constexpr std::size_t kSizeRoom = 16;

}  // namespace

void* Value::Region::allocate(std::size_t size, std::uint32_t& placedAt) {
    void* placed = place(size, placedAt);
    return placed ? placed : ValueStorage::takeOwn(size, placedAt);
}

void* ValueStorage::takeOwn(std::size_t size, std::uint32_t& placedAt) {
    if (size + kSizeRoom < HugePages::kBytes) {
        placedAt = 0;
        return ::operator new(size);
    }
    auto* memory = static_cast<std::byte*>(HugePages::take(size + kSizeRoom));
    *reinterpret_cast<std::size_t*>(memory) = size + kSizeRoom;
    placedAt = kOnHugePages;
    return memory + kSizeRoom;
}

void ValueStorage::giveOwn(void* part, std::uint32_t placedAt) noexcept {
    if (!placedAt) return ::operator delete(part);
    std::byte* memory = static_cast<std::byte*>(part) - kSizeRoom;
    HugePages::give(memory, *reinterpret_cast<std::size_t*>(memory));
}

ValueStorage::Slots ValueStorage::takeSlots(std::size_t count, bool cleared) {
    // Where they lie, then their count, in the eight bytes before them.
    std::uint32_t placedAt = 0;
    auto* memory = static_cast<std::uint32_t*>(
        FreeSlots::take(2 * sizeof(std::uint32_t) + count * sizeof(std::uint32_t), placedAt));
    memory[0] = placedAt;
    memory[1] = static_cast<std::uint32_t>(count);
    std::uint32_t* slots = memory + 2;
    if (cleared && placedAt != kOnHugePages) std::memset(slots, 0, count * sizeof(std::uint32_t));
    return Slots(slots);
}

void* ValueStorage::FreeSlots::take(std::size_t bytes, std::uint32_t& placedAt) {
    return Value::Region::allocate(bytes, placedAt);
}

void ValueStorage::FreeSlots::operator()(std::uint32_t* slots) const noexcept {
    std::uint32_t* memory = slots - 2;
    Value::Region::deallocate(memory, memory[0]);
}
