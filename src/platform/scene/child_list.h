#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ref.h"

class DisplayObject;

/// A container's children in drawing order, held by one pointer so that every display object, each of which has one,
/// stays small; one without children has no storage at all. Taking the bottom child only empties its slot, so that a
/// list emptied from the bottom up is not shifted down once for each child; the empty slots are closed up once they are
/// as many as the rest, and not while a walk reads the list in place, as disposing does. Those slots hold nothing, so
/// letting go of the list or growing it passes over them. The storage comes from the pool of display objects, so the
/// list of a few children lies among them, and grows by doubling in blocks whose sizes are powers of two.
class ChildList {
public:
    using Slot = Ref<DisplayObject>;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    // In the header, since every display object has a list and most never use it.
    ~ChildList() {
        if (mBlock) release();
    }

    std::size_t size() const { return mBlock ? mBlock->end - mBlock->first : 0; }
    Slot* begin() const { return mBlock ? slots() + mBlock->first : nullptr; }
    Slot* end() const { return mBlock ? slots() + mBlock->end : nullptr; }
    Slot& operator[](std::size_t index) const { return begin()[index]; }

    /// Puts a child at a place from 0 to `size()`.
    void insert(std::size_t index, Slot child);
    void erase(std::size_t index) {
        if (index > 0) return eraseAbove(index);
        // Taking the bottom child only empties its slot; one that a walk has yet to reach, it must be told of first.
        if (mBlock->first >= mBlock->walkedTo) [[unlikely]]
            handWalksTheRest();
        slots()[mBlock->first++] = nullptr;
        // While walked, only a list just emptied has anything to close up.
        if (!walked() || mBlock->first == mBlock->end) closeUpIfDue();
    }
    /// A stable sort of the children.
    void sort(const std::function<bool(const DisplayObject*, const DisplayObject*)>& isBehind);
    /// Lets go of the storage and every child still in it.
    void release();

    /// Goes once, from the bottom, through the children there are as it starts, for a loop during which children
    /// may come and go, as when each is taken out from the bottom in turn. A few are copied as it starts. More are read
    /// in place, and the list holds its emptied slots open meanwhile; before it changes in any other way (a child put
    /// in, moved, or taken out above the bottom or ahead of the walk), it hands the walk the children that the walk
    /// has yet to reach, which stay valid since nothing let go is destroyed before the end of the frame. So a child
    /// that the walk reaches may have been taken out, or put back, since it began; a child put in meanwhile is not
    /// reached.
    class Walk {
    public:
        // In the header, since disposing a tree walks the children of every container in it.
        explicit Walk(ChildList& list) : mList(list) {
            const Block* const block = list.mBlock;
            if (!block) return;
            mTo = block->end - block->first;
            if (mTo > mFew.size()) {
                readInPlace();
                return;
            }
            const Slot* const children = list.begin();
            for (std::uint32_t i = 0; i < mTo; ++i) mFew[i] = children[i].get();
        }
        ~Walk() {
            if (mOuter != this) finish();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        /// Null once every child has been reached.
        DisplayObject* next() {
            if (!mInPlace) return mAt < mTo ? mCopy[mAt++] : nullptr;
            while (mAt < mTo) {
                DisplayObject* const child = mList.slots()[mAt++].get();
                mList.mBlock->walkedTo = mAt;
                if (child) return child;
            }
            return nullptr;
        }

    private:
        friend class ChildList;
        void readInPlace();
        void takeTheRest();
        void finish();

        ChildList& mList;
        /// The walk under way when this one began to read a list in place, whichever list it goes through, since
        /// loops over children nest; itself while it has read none.
        Walk* mOuter = this;
        bool mInPlace = false;
        std::uint32_t mAt = 0;
        std::uint32_t mTo = 0;
        /// The children still to reach, unless they are read in place.
        DisplayObject* const* mCopy = mFew.data();
        std::array<DisplayObject*, 6> mFew;
        std::vector<DisplayObject*> mRest;
    };

private:
    struct Block {
        std::uint32_t first;
        std::uint32_t end;
        std::uint32_t capacity;
        /// While a walk reads the slots in place, the slot that it comes to next; otherwise past any slot.
        std::uint32_t walkedTo;
    };
    static constexpr std::uint32_t kNotWalked = UINT32_MAX;
    static constexpr std::size_t kHeader = 16;
    static_assert(sizeof(Block) <= kHeader && kHeader % alignof(Slot) == 0);

    Slot* slots() const { return reinterpret_cast<Slot*>(reinterpret_cast<std::byte*>(mBlock) + kHeader); }
    static std::size_t bytesFor(std::uint32_t capacity) { return kHeader + capacity * sizeof(Slot); }
    bool walked() const { return mBlock->walkedTo != kNotWalked; }
    void grow();
    void eraseAbove(std::size_t index);
    void closeUpIfDue();
    /// Before a change that would move the slots or empty one ahead of the walk reading them.
    void handWalksTheRest();
    static inline Walk* sInnermostWalk = nullptr;

    Block* mBlock = nullptr;
};
