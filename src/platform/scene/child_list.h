#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ref.h"

class DisplayObject;

/// A container's children in drawing order, held by one pointer so that every container stays small; one without
/// children has no storage at all. Taking the bottom child only empties its slot, so that a list emptied from the
/// bottom up is not shifted down once for each child; the empty slots are closed up once they are as many as the
/// rest, and while a loop takes every child, as disposing does, not before it ends. Those slots hold nothing, so
/// letting go of the list or growing it passes over them. The storage comes from the pool of display objects, so the
/// list of a few children lies among them, and grows by doubling in blocks whose sizes are powers of two.
class ChildList {
public:
    using Slot = Ref<DisplayObject>;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() { release(); }

    std::size_t size() const { return mBlock ? mBlock->end - mBlock->first : 0; }
    Slot* begin() const { return mBlock ? slots() + mBlock->first : nullptr; }
    Slot* end() const { return mBlock ? slots() + mBlock->end : nullptr; }
    Slot& operator[](std::size_t index) const { return begin()[index]; }

    /// Puts a child at a place from 0 to `size()`.
    void insert(std::size_t index, Slot child);
    void erase(std::size_t index) {
        if (index > 0) return eraseAbove(index);
        // Taking the bottom child only empties its slot.
        slots()[mBlock->first++] = nullptr;
        // Held open, only a list just emptied has anything to close up.
        if (!mBlock->heldOpen || mBlock->first == mBlock->end) closeUpIfDue();
    }
    /// Lets go of the storage and every child still in it.
    void release();

    /// Keeps the emptied bottom slots open while it lives, for a loop that takes the children from the bottom.
    class HeldOpen {
    public:
        explicit HeldOpen(ChildList& list) : mList(list), mWasOpen(list.mBlock && list.mBlock->heldOpen) {
            if (list.mBlock) list.mBlock->heldOpen = true;
        }
        ~HeldOpen() {
            if (!mList.mBlock || mWasOpen) return;
            mList.mBlock->heldOpen = false;
            mList.closeUpIfDue();
        }
        HeldOpen(const HeldOpen&) = delete;
        HeldOpen& operator=(const HeldOpen&) = delete;

    private:
        ChildList& mList;
        bool mWasOpen;
    };

private:
    struct Block {
        std::uint32_t first;
        std::uint32_t end;
        std::uint32_t capacity;
        bool heldOpen;
    };
    static constexpr std::size_t kHeader = 16;
    static_assert(sizeof(Block) <= kHeader && kHeader % alignof(Slot) == 0);

    Slot* slots() const { return reinterpret_cast<Slot*>(reinterpret_cast<std::byte*>(mBlock) + kHeader); }
    static std::size_t bytesFor(std::uint32_t capacity) { return kHeader + capacity * sizeof(Slot); }
    void grow();
    void eraseAbove(std::size_t index);
    void closeUpIfDue();

    Block* mBlock = nullptr;
};
