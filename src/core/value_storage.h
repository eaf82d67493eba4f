// The parts behind a Value: the members of an object, and the shared blocks of a text, a byte array and a table.
// Only the value's own files include it, so that they are inlined where they are used.

#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/huge_pages.h"
#include "core/value.h"
#include "core/value_elements.h"

namespace ValueStorage {

/// Small objects are searched faster than they are hashed.
constexpr std::size_t kLargestUnindexed = 8;
/// A position further than this past an array's end is kept as a named member, so a stray id allocates nothing.
constexpr int kLargestGap = 100'000;

/// The members of an object, which may lie in their table's own block. They also keep where their table lies and
/// that they are members, in bits that their count of room leaves, laid out as an array's elements keep them.
template <class Item>
class Items {
public:
    Items() = default;
    /// Items with storage for `capacity` that their table owns, written at once as an array's elements are.
    Items(Item* storage, std::size_t capacity, Placement placement)
        : mData(storage),
          mCapacity(checkedRoom(capacity)),
          mBorrowed(storage != nullptr),
          mTablePlacement(static_cast<std::uint32_t>(placement)) {}
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;
    ~Items() { release(); }

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    const Item* begin() const { return mData; }
    const Item* end() const { return mData + mSize; }
    const Item& operator[](std::size_t position) const { return mData[position]; }
    Item& operator[](std::size_t position) { return mData[position]; }
    /// For changes that keep the names of the members.
    std::span<Item> keepingKinds() { return {mData, mSize}; }
    Placement tablePlacement() const { return static_cast<Placement>(mTablePlacement); }
    /// Once every member has been let go where it lies, so that letting the storage go reads none of them again.
    void forgetEmptied() { mSize = 0; }

    template <class... Parts>
    void emplace(Parts&&... parts) {
        if (mSize == mCapacity) grow();
        new (mData + mSize) Item(std::forward<Parts>(parts)...);
        ++mSize;
    }
    Item take(std::size_t position) {
        Item taken = std::move(mData[position]);
        std::move(mData + position + 1, mData + mSize, mData + position);
        std::destroy_at(mData + --mSize);
        return taken;
    }
    void reserve(std::size_t capacity) {
        if (capacity <= mCapacity) return;
        const std::uint32_t room = checkedRoom(capacity);
        auto* moved = static_cast<Item*>(::operator new(capacity * sizeof(Item)));
        std::uninitialized_move(mData, mData + mSize, moved);
        const std::uint32_t size = mSize;
        release();
        mData = moved;
        mSize = size;
        mCapacity = room;
    }

private:
    /// Apart, so that adding to an object with room stays a few instructions.
    [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, std::size_t{mCapacity} * 2)); }
    void release() {
        std::destroy(mData, mData + mSize);
        if (!mBorrowed && mData) ::operator delete(mData);
        mData = nullptr;
        mSize = mCapacity = 0;
        mBorrowed = false;
    }

    Item* mData = nullptr;
    std::uint32_t mSize = 0;
    std::uint32_t mCapacity : 27 = 0;
    /// The storage is the table's own, freed with it.
    std::uint32_t mBorrowed : 1 = false;
    std::uint32_t mTablePlacement : 2 = 0;
    std::uint32_t mForm : 2 = static_cast<std::uint32_t>(Form::members);
};

/// A part of a huge page or more, which no block holds, lies on huge pages of its own as a block does, so that a large
/// object's members are not faulted in 4 KB at a time; its `placedAt` is all ones, and its size goes before it, to give
/// it back. A smaller one comes from the heap, with `placedAt` 0.
inline constexpr std::uint32_t kOnHugePages = ~std::uint32_t{0};
void* takeOwn(std::size_t size, std::uint32_t& placedAt);
void giveOwn(void* part, std::uint32_t placedAt) noexcept;

/// The slots of an object's index. While a region stands they lie in its blocks, as the tree's parts do; from a huge
/// page's size they lie on huge pages of their own, as a large object's members do, and come cleared by the kernel.
/// Where they lie and their count go before them.
struct FreeSlots {
    void operator()(std::uint32_t* slots) const noexcept;
    static void* take(std::size_t bytes, std::uint32_t& placedAt);
};
using Slots = std::unique_ptr<std::uint32_t[], FreeSlots>;
Slots takeSlots(std::size_t count, bool cleared);
inline std::uint32_t slotCountOf(const std::uint32_t* slots) {
    return slots[-1];
}

}  // namespace ValueStorage

struct Value::Heap {
    Heap() = default;
    /// A copy is a new part with a handle of its own.
    Heap(const Heap&) noexcept {}
    Heap& operator=(const Heap&) = delete;

    /// True when the handle let go was the last. The last handle is the only one, so no other thread can be taking a
    /// share meanwhile: it is let go without the locked subtraction, which would wait for the part's cache line before
    /// anything after it could begin, and so made freeing a large tree wait for its parts one after another.
    bool letGoOfHandle() noexcept {
        return handles.load(std::memory_order_acquire) == 1 || handles.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

    std::atomic<std::uint32_t> handles{1};
};

/// A text or a byte array, its characters following it in the same block.
struct Value::Characters : Heap {
    /// Its distance from the start of the region's block that it lies in, or 0.
    std::uint32_t placedAt = 0;
    std::size_t size = 0;

    std::uint32_t placement() const { return placedAt; }
    char* data() { return reinterpret_cast<char*>(this + 1); }
    std::string_view view() { return {data(), size}; }

    static Characters* make(std::string_view text) {
        std::uint32_t placedAt = 0;
        auto* made = new (Region::allocate(sizeof(Characters) + text.size(), placedAt)) Characters;
        made->placedAt = placedAt;
        made->size = text.size();
        std::copy(text.begin(), text.end(), made->data());
        return made;
    }
    static void destroy(Characters* characters) {
        const std::uint32_t placedAt = characters->placedAt;
        characters->~Characters();
        Region::deallocate(characters, placedAt);
    }
};

/// The storage of an object (named members) or an array (elements): 32 bytes, which the elements or members that it
/// was made with follow in the same block. The rare array with named members keeps them in an object's table of its
/// own, so that every other table needs room for one kind only.
struct Value::Table : Heap {
    struct ArrayForm {};
    struct ObjectForm {};

    /// Counts every change to the members, for `Value::changes`. Once the last handle has gone, it counts the members
    /// let go.
    std::uint32_t changes = 0;
    union {
        ValueStorage::Elements elements;
        ValueStorage::Items<Entry> named;
    };
    union {
        /// An object's open-addressed index into `named`, each slot a position plus one. Built for more members than
        /// are searched faster one by one; when there is one, it indexes every member.
        ValueStorage::Slots slots;
        /// An array's named members, in an object's table that only the array holds, or null.
        Table* namedPart;
        /// Once the last handle has gone and the index with it, tables whose members are being let go are chained
        /// through this, the one being emptied on top. A member whose last handle goes with it is emptied next, before
        /// the rest of its parent, while it is still in the cache; and since the chain runs through the tables, no tree
        /// is too deep to free and freeing allocates nothing.
        Table* nextUnheld;
    };

    /// A table placed as `placement` says, with room for `room` words of elements or members right after it.
    Table(ArrayForm, std::size_t room, ValueStorage::Placement placement)
        : elements(room ? this + 1 : nullptr, room, placement), namedPart(nullptr) {}
    Table(ObjectForm, std::size_t room, ValueStorage::Placement placement)
        : named(room ? reinterpret_cast<Entry*>(this + 1) : nullptr, room, placement), slots() {}
    /// Only a table that `unhold` has let go of its index or named part is destroyed.
    ~Table() {
        if (isArray()) {
            std::destroy_at(&elements);
        } else {
            std::destroy_at(&named);
        }
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    /// Elements and members keep their form where each other does, so either tells.
    bool isArray() const { return elements.form() != ValueStorage::Form::members; }
    /// The object's table that holds the named members: this one for an object; an array's part, or null.
    Table* members() const { return isArray() ? namedPart : const_cast<Table*>(this); }
    /// The same, first made for an array that has none.
    Table& membersToChange() {
        if (!isArray()) return *this;
        if (!namedPart) namedPart = objectWithRoom(0);
        return *namedPart;
    }

    /// Once its last handle has gone: an object's index goes at once, and it is chained on top of `next`. Hands back
    /// the new top: an array's named part, when it has one, is chained above it.
    Table* unhold(Table* next) noexcept {
        changes = 0;
        if (isArray()) {
            Table* part = namedPart;
            nextUnheld = next;
            if (!part) return this;
            std::destroy_at(&part->slots);
            part->nextUnheld = this;
            part->changes = 0;
            return part;
        }
        std::destroy_at(&slots);
        nextUnheld = next;
        return this;
    }
    std::uint32_t slotCount() const { return slots ? ValueStorage::slotCountOf(slots.get()) : 0; }
    /// Its distance from the start of the region's block that it lies in; 0 on the heap, all ones on huge pages of its
    /// own.
    std::uint32_t placement() const {
        switch (elements.tablePlacement()) {
            case ValueStorage::Placement::inBlock:
                return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) & (HugePages::kBytes - 1));
            case ValueStorage::Placement::onHugePages: return ValueStorage::kOnHugePages;
            case ValueStorage::Placement::heap: break;
        }
        return 0;
    }
    static ValueStorage::Placement placementOf(std::uint32_t placedAt) {
        return !placedAt                                ? ValueStorage::Placement::heap
               : placedAt == ValueStorage::kOnHugePages ? ValueStorage::Placement::onHugePages
                                                        : ValueStorage::Placement::inBlock;
    }
    /// An array whose first `words` words of elements lie right after it, in one block with it.
    static Table* arrayWithRoom(std::size_t words) {
        static_assert(sizeof(Table) % alignof(Value) == 0 && sizeof(Table) % alignof(Entry) == 0,
                      "a table's own elements and members follow it aligned");
        static_assert(sizeof(Table) == 32, "a table takes half a cache line");
        std::uint32_t placedAt = 0;
        void* memory = Region::allocate(sizeof(Table) + words * sizeof(std::uint64_t), placedAt);
        return new (memory) Table(ArrayForm{}, words, placementOf(placedAt));
    }
    /// An object whose first `room` members lie right after it, in one block with it.
    static Table* objectWithRoom(std::size_t room) {
        static_assert(sizeof(Entry) == 32, "a member takes half a cache line");
        std::uint32_t placedAt = 0;
        void* memory = Region::allocate(sizeof(Table) + room * sizeof(Entry), placedAt);
        auto* table = new (memory) Table(ObjectForm{}, room, placementOf(placedAt));
        if (room > ValueStorage::kLargestUnindexed) table->indexForRoom(room);
        return table;
    }
    /// The next member of a table being let go that holds a share, or null when none is left. The names of the
    /// members are let go on the way, and what holds a share is taken by the caller, so that `emptied` then lets the
    /// table go without reading its members a second time.
    Value* nextShare() {
        if (isArray()) {
            const std::span<Value> shared = elements.mayShare() ? elements.wide() : std::span<Value>();
            for (std::size_t at = changes; at < shared.size(); ++at) {
                if (shared[at].holdsHeap()) {
                    changes = static_cast<std::uint32_t>(at + 1);
                    return &shared[at];
                }
            }
            return nullptr;
        }
        const std::span<Entry> members = named.keepingKinds();
        for (std::size_t at = changes; at < members.size(); ++at) {
            std::destroy_at(&members[at].first);
            if (members[at].second.holdsHeap()) {
                changes = static_cast<std::uint32_t>(at + 1);
                return &members[at].second;
            }
        }
        return nullptr;
    }
    /// Once `nextShare` has passed every member, so that the table's destructor reads none of them.
    void emptied() {
        if (isArray()) {
            elements.forgetEmptied();
        } else {
            named.forgetEmptied();
        }
    }
    /// A copy of an object's members in one block with room for `room` more, indexed already for them all, so that
    /// filling the room neither moves the members nor builds the index again.
    static Table* copyOfMembers(const Table& other, std::size_t room) {
        Table* copy = objectWithRoom(other.named.size() + room);
        for (const Entry& member : other.named) copy->named.emplace(member);
        if (!copy->slots) return copy;
        if (const std::uint32_t count = other.slotCount(); count >= copy->slotCount()) {
            copy->slots = ValueStorage::takeSlots(count, false);
            std::copy_n(other.slots.get(), count, copy->slots.get());
        } else {
            for (std::uint32_t i = 0; i < copy->named.size(); ++i) copy->slotFor(copy->named[i].first) = i + 1;
        }
        return copy;
    }
    /// A copy of an array's elements in one block; its named part is the caller's to copy.
    static Table* copyOfElements(const Table& other) {
        Table* copy = arrayWithRoom(other.elements.wordsTaken());
        copy->elements.copy(other.elements);
        return copy;
    }

    Value* find(std::string_view name) {
        if (named.size() <= ValueStorage::kLargestUnindexed) {
            for (Entry& member : named.keepingKinds()) {
                if (member.first == name) return &member.second;
            }
            return nullptr;
        }
        if (slotCount() < named.size() * 2) reindex();
        const std::uint32_t entry = slotFor(name);
        return entry ? &named[entry - 1].second : nullptr;
    }

    /// Hands back the value that the member held before, absent when it is new.
    Value set(std::string_view name, Value value) {
        if (!slots && named.size() >= ValueStorage::kLargestUnindexed) reindex();
        if (slots) {
            if (slotCount() < (named.size() + 1) * 2) reindex();
            std::uint32_t& slot = slotFor(name);
            if (slot) return std::exchange(named[slot - 1].second, std::move(value));
            named.emplace(name, std::move(value));
            slot = static_cast<std::uint32_t>(named.size());
            return {};
        }
        for (Entry& member : named.keepingKinds()) {
            if (member.first == name) return std::exchange(member.second, std::move(value));
        }
        named.emplace(name, std::move(value));
        return {};
    }

    void erase(std::string_view name) {
        const auto member = std::ranges::find_if(named, [name](const Entry& each) { return each.first == name; });
        if (member == named.end()) return;
        named.take(static_cast<std::size_t>(member - named.begin()));
        slots.reset();
    }

    static std::uint32_t hashOf(std::string_view name) {
        // An index never has more slots than 32 bits count, so the hash's higher bits are never used.
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    }
    std::uint32_t& slotFor(std::string_view name) { return slotFor(name, hashOf(name)); }
    std::uint32_t& slotFor(std::string_view name, std::uint32_t hash) {
        const std::uint32_t mask = slotCount() - 1;
        std::uint32_t at = hash & mask;
        while (slots[at] && !(named[slots[at] - 1].first == name)) at = (at + 1) & mask;
        return slots[at];
    }

    /// Takes these members over into a new table made with room for them, in their order: a name given twice keeps
    /// its first place and takes its last value, and what it held before is added to `replaced`.
    void takeMembers(std::span<Entry> members, std::vector<Value>& replaced) {
        changes += static_cast<std::uint32_t>(members.size());
        if (slots) return takeIndexed(members, replaced);
        for (Entry& member : members) {
            const std::string_view name = member.first;
            const auto same = std::ranges::find_if(named, [name](const Entry& each) { return each.first == name; });
            if (same == named.end()) {
                named.emplace(std::move(member));
            } else {
                replaced.push_back(std::exchange(named[same - named.begin()].second, std::move(member.second)));
            }
        }
    }

    /// Each name is hashed and its slot fetched a little ahead of its filling: a large object's index has left the
    /// caches by the time the object is whole, and filling each slot only once the one before is filled would wait
    /// for every one of them in turn. The hashes ahead are kept in a ring, not in a list of them all, which for an
    /// object of 164,000 members took 640 KB of fresh pages.
    void takeIndexed(std::span<Entry> members, std::vector<Value>& replaced) {
        constexpr std::size_t kAhead = 16;
        const std::size_t count = members.size();
        std::uint32_t ahead[kAhead];
        const std::uint32_t mask = slotCount() - 1;
        for (std::size_t i = 0; i < std::min(count, kAhead); ++i) {
            ahead[i] = hashOf(members[i].first);
            __builtin_prefetch(&slots[ahead[i] & mask], 1);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t hash = ahead[i % kAhead];
            if (i + kAhead < count) {
                ahead[i % kAhead] = hashOf(members[i + kAhead].first);
                __builtin_prefetch(&slots[ahead[i % kAhead] & mask], 1);
            }
            std::uint32_t& slot = slotFor(members[i].first, hash);
            if (slot) {
                replaced.push_back(std::exchange(named[slot - 1].second, std::move(members[i].second)));
                continue;
            }
            named.emplace(std::move(members[i]));
            slot = static_cast<std::uint32_t>(named.size());
        }
    }

    /// An empty index with room for `count` members, four to eight slots each, so that a table that grows rebuilds it
    /// seldom.
    void indexFor(std::size_t count) {
        slots = ValueStorage::takeSlots(std::bit_ceil(std::max<std::size_t>(count, 1) * 4), true);
    }
    /// An empty index for a table made with room for `count` members, which is mostly filled once and then read: two
    /// to four slots each, the fewest that finding allows (and one more member before it is rebuilt). A large decoded
    /// object's index then takes half the fresh pages, which the kernel clears.
    void indexForRoom(std::size_t count) { slots = ValueStorage::takeSlots(std::bit_ceil(count * 2 + 1), true); }

    void reindex() {
        indexFor(named.size());
        for (std::uint32_t i = 0; i < named.size(); ++i) slotFor(named[i].first) = i + 1;
    }
};
