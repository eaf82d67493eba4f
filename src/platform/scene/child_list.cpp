#include "platform/scene/child_list.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "platform/scene/display_object.h"
#include "platform/scene/object_pool.h"

void ChildList::insert(std::size_t index, Slot child) {
    if (mBlock && walked()) handWalksTheRest();
    if (!mBlock || mBlock->end == mBlock->capacity) grow();
    Slot* const place = begin() + index;
    Slot* const last = end();
    if (place == last) {
        std::construct_at(last, std::move(child));
    } else {
        std::construct_at(last, std::move(last[-1]));
        std::move_backward(place, last - 1, last);
        *place = std::move(child);
    }
    ++mBlock->end;
}

void ChildList::eraseAbove(std::size_t index) {
    if (walked()) handWalksTheRest();
    Slot* const last = end() - 1;
    std::move(begin() + index + 1, last + 1, begin() + index);
    std::destroy_at(last);
    --mBlock->end;
}

void ChildList::closeUpIfDue() {
    if (!mBlock) return;
    Slot* const all = slots();
    if (mBlock->first == mBlock->end) {
        // Every slot is empty: nothing to shift.
        mBlock->first = mBlock->end = 0;
        return;
    }
    // Shifting the rest down once the empty slots are as many costs no more than emptying them did.
    if (walked() || 2 * mBlock->first < mBlock->end) return;
    std::move(all + mBlock->first, all + mBlock->end, all);
    std::destroy(all + (mBlock->end - mBlock->first), all + mBlock->end);
    mBlock->end -= mBlock->first;
    mBlock->first = 0;
}

void ChildList::sort(const std::function<bool(const DisplayObject*, const DisplayObject*)>& isBehind) {
    if (mBlock && walked()) handWalksTheRest();
    std::stable_sort(begin(), end(), isBehind);
}

void ChildList::release() {
    if (mBlock && walked()) handWalksTheRest();
    Block* const block = std::exchange(mBlock, nullptr);
    if (!block) return;
    Slot* const all = reinterpret_cast<Slot*>(reinterpret_cast<std::byte*>(block) + kHeader);
    // The emptied bottom slots hold nothing and need no ending.
    std::destroy(all + block->first, all + block->end);
    ObjectPool::release(block, bytesFor(block->capacity));
}

void ChildList::grow() {
    // Blocks of 32 bytes, then 64 and so on: one child, then three, seven, and so on.
    const std::size_t bytes = mBlock ? 2 * bytesFor(mBlock->capacity) : bytesFor(1);
    const auto capacity = static_cast<std::uint32_t>((bytes - kHeader) / sizeof(Slot));
    auto* grown = new (ObjectPool::allocate(bytes)) Block{0, 0, capacity, kNotWalked};
    if (mBlock) {
        // Only the children move: the emptied bottom slots are left behind.
        Slot* const from = begin();
        Slot* const to = reinterpret_cast<Slot*>(reinterpret_cast<std::byte*>(grown) + kHeader);
        std::uninitialized_move(from, end(), to);
        std::destroy(from, end());
        grown->end = mBlock->end - mBlock->first;
        ObjectPool::release(mBlock, bytesFor(mBlock->capacity));
    }
    mBlock = grown;
}

void ChildList::handWalksTheRest() {
    // At most one walk reads a list in place: one that begins on a list being walked takes over from the other.
    for (Walk* walk = sInnermostWalk; walk; walk = walk->mOuter) {
        if (&walk->mList == this && walk->mInPlace) walk->takeTheRest();
    }
    mBlock->walkedTo = kNotWalked;
}

void ChildList::Walk::readInPlace() {
    if (mList.walked()) mList.handWalksTheRest();
    mAt = mList.mBlock->first;
    mTo = mList.mBlock->end;
    mList.mBlock->walkedTo = mAt;
    mInPlace = true;
    mOuter = sInnermostWalk;
    sInnermostWalk = this;
}

void ChildList::Walk::takeTheRest() {
    const Slot* const slots = mList.slots();
    for (std::uint32_t at = mAt; at < mTo; ++at) {
        if (DisplayObject* const child = slots[at].get()) mRest.push_back(child);
    }
    mInPlace = false;
    mCopy = mRest.data();
    mAt = 0;
    mTo = static_cast<std::uint32_t>(mRest.size());
}

void ChildList::Walk::finish() {
    sInnermostWalk = mOuter;
    if (!mInPlace || !mList.mBlock) return;
    mList.mBlock->walkedTo = kNotWalked;
    mList.closeUpIfDue();
}
