// The parts of a tree of a huge page or more, and the large indexes, on huge pages of their own.

#include <cstring>
#include <new>

#include "core/huge_pages.h"
#include "core/value_storage.h"

namespace {

/// Room for the size before such a part, keeping it aligned as a region's parts are.
constexpr std::size_t kSizeRoom = 16;

}  // namespace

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
    const std::size_t bytes = kSizeRoom + count * sizeof(std::uint32_t);
    const bool huge = bytes >= HugePages::kBytes;
    auto* memory = static_cast<std::byte*>(huge ? HugePages::take(bytes) : ::operator new(bytes));
    *reinterpret_cast<std::size_t*>(memory) = bytes;
    auto* slots = reinterpret_cast<std::uint32_t*>(memory + kSizeRoom);
    slots[-1] = static_cast<std::uint32_t>(count);
    if (cleared && !huge) std::memset(slots, 0, count * sizeof(std::uint32_t));
    return Slots(slots);
}

void ValueStorage::FreeSlots::operator()(std::uint32_t* slots) const noexcept {
    std::byte* memory = reinterpret_cast<std::byte*>(slots) - kSizeRoom;
    const std::size_t bytes = *reinterpret_cast<std::size_t*>(memory);
    if (bytes >= HugePages::kBytes) return HugePages::give(memory, bytes);
    ::operator delete(memory);
}
