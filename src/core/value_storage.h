// The parts behind a Value: the elements of an array, and the shared blocks of a text, a byte array and a table.
// Only value.cpp includes it, so that they are inlined where they are used.

#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace ValueStorage {

/// Small objects are searched faster than they are hashed.
constexpr std::size_t kLargestUnindexed = 8;
/// A position further than this past an array's end is kept as a named member, so a stray id allocates nothing.
constexpr int kLargestGap = 100'000;

/// An array's elements. They remember whether any of them may hold a share of a text, byte array, object or array,
/// so that letting go of an array of plain numbers neither reads them back from memory nor walks them.
class Elements {
public:
    Elements() = default;
    Elements(const Elements& other) : mShares(other.mShares) {
        reserve(other.mSize);
        std::uninitialized_copy(other.begin(), other.end(), mData);
        mSize = other.mSize;
    }
    Elements& operator=(const Elements&) = delete;
    ~Elements() { release(); }

    /// Takes storage for `capacity` elements that its table owns, while it has none.
    void useStorage(Value* storage, std::size_t capacity) {
        mData = storage;
        mCapacity = capacity;
        mBorrowed = true;
    }

    std::size_t size() const { return mSize; }
    const Value* begin() const { return mData; }
    const Value* end() const { return mData + mSize; }
    const Value& operator[](std::size_t position) const { return mData[position]; }
    bool mayShare() const { return mShares; }
    /// For changes that keep the kind of every element, as deep copying does.
    std::span<Value> keepingKinds() { return {mData, mSize}; }
    std::vector<Value> toVector() const { return {begin(), end()}; }
    bool operator==(const Elements& other) const { return std::ranges::equal(*this, other); }

    void assign(std::initializer_list<Value> values) {
        clear();
        reserve(values.size());
        for (Value value : values) push(std::move(value));
    }
    void put(std::size_t position, Value&& value) {
        note(value);
        mData[position] = std::move(value);
    }
    void push(Value&& value) {
        if (mSize == mCapacity) grow();
        note(value);
        new (mData + mSize) Value(std::move(value));
        ++mSize;
    }
    void insert(std::size_t position, Value&& value) {
        push(std::move(value));
        std::rotate(mData + position, mData + mSize - 1, mData + mSize);
    }
    Value take(std::size_t position) {
        Value taken = std::move(mData[position]);
        std::move(mData + position + 1, mData + mSize, mData + position);
        std::destroy_at(mData + --mSize);
        return taken;
    }
    /// Grows with absent elements.
    void resize(std::size_t size) {
        if (size <= mSize) return;
        reserve(std::max(size, mCapacity * 2));
        std::uninitialized_value_construct(mData + mSize, mData + size);
        mSize = size;
    }
    void reserve(std::size_t capacity) {
        if (capacity <= mCapacity) return;
        auto* moved = static_cast<Value*>(::operator new(capacity * sizeof(Value)));
        std::uninitialized_move(mData, mData + mSize, moved);
        const std::size_t size = mSize;
        release();
        mData = moved;
        mSize = size;
        mCapacity = capacity;
    }

private:
    /// Apart, so that adding to an array with room stays a few instructions.
    [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, mCapacity * 2)); }
    void note(const Value& value) {
        const Value::Kind kind = value.kind();
        mShares = mShares || kind == Value::Kind::text || kind == Value::Kind::bytes || kind >= Value::Kind::array;
    }
    void clear() {
        std::destroy(mData, mData + mSize);
        mSize = 0;
    }
    /// Elements that hold no share need no destructor: theirs does nothing.
    void release() {
        if (mShares) std::destroy(mData, mData + mSize);
        if (!mBorrowed) ::operator delete(mData);
        mData = nullptr;
        mSize = mCapacity = 0;
        mBorrowed = false;
    }

    Value* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
    bool mShares = false;
    /// The storage is the table's own, freed with it.
    bool mBorrowed = false;
};

}  // namespace ValueStorage

struct Value::Heap {
    Heap() = default;
    /// A copy is a new part with a handle of its own.
    Heap(const Heap&) noexcept {}
    Heap& operator=(const Heap&) = delete;

    std::atomic<std::uint32_t> handles{1};
};

/// A text or a byte array, its characters following it in the same block.
struct Value::Characters : Heap {
    std::size_t size = 0;

    char* data() { return reinterpret_cast<char*>(this + 1); }
    std::string_view view() { return {data(), size}; }

    static Characters* make(std::string_view text) {
        auto* made = new (::operator new(sizeof(Characters) + text.size())) Characters;
        made->size = text.size();
        std::copy(text.begin(), text.end(), made->data());
        return made;
    }
    static void destroy(Characters* characters) {
        characters->~Characters();
        ::operator delete(characters);
    }
};

/// The storage of an object (named members) or an array (elements, and rarely named members too).
struct Value::Table : Heap {
    /// Tables whose last handle has gone and whose members are being let go, chained through the tables, the one
    /// being emptied on top. A member whose last handle goes with it is emptied next, before the rest of its parent,
    /// while it is still in the cache; and since the chain runs through the tables, no tree is too deep to free and
    /// freeing allocates nothing.
    static inline thread_local constinit Table* unheld = nullptr;
    static inline thread_local constinit bool emptying = false;
    /// Counts every change to the members, for `Value::changes`. Once the last handle has gone, it counts the members
    /// let go.
    std::uint32_t changes = 0;
    Table* nextUnheld = nullptr;
    ValueStorage::Elements elements;
    std::vector<Member> named;
    /// An open-addressed index into `named`, each slot a position plus one. Built on demand.
    std::vector<std::uint32_t> slots;

    Table() = default;
    /// A table whose first `room` elements lie right after it, in one block with it.
    static Table* withRoom(std::size_t room) {
        static_assert(sizeof(Table) % alignof(Value) == 0, "a table's own elements follow it aligned");
        auto* table = new (::operator new(sizeof(Table) + room * sizeof(Value))) Table;
        table->elements.useStorage(reinterpret_cast<Value*>(table + 1), room);
        return table;
    }
    /// The next member of a table being let go that holds a share, or null when none is left.
    Value* nextShare() {
        const std::span<Value> shared = elements.mayShare() ? elements.keepingKinds() : std::span<Value>();
        for (; changes < shared.size(); ++changes) {
            if (shared[changes].holdsHeap()) return &shared[changes++];
        }
        for (; changes - shared.size() < named.size(); ++changes) {
            Value& member = named[changes - shared.size()].second;
            if (member.holdsHeap()) {
                ++changes;
                return &member;
            }
        }
        return nullptr;
    }
    static void destroy(Table* table) {
        table->~Table();
        ::operator delete(table);
    }
    /// A copy with room for `room` more named members.
    Table(const Table& other, std::size_t room = 0) : Heap(other), elements(other.elements), slots(other.slots) {
        named.reserve(other.named.size() + room);
        named.insert(named.end(), other.named.begin(), other.named.end());
    }

    Value* find(std::string_view name) {
        if (named.size() <= ValueStorage::kLargestUnindexed) {
            for (Member& member : named) {
                if (member.first == name) return &member.second;
            }
            return nullptr;
        }
        if (slots.size() < named.size() * 2) reindex();
        const std::uint32_t entry = slotFor(name);
        return entry ? &named[entry - 1].second : nullptr;
    }

    void set(std::string_view name, Value value) {
        if (Value* existing = find(name)) {
            *existing = std::move(value);
            return;
        }
        if (named.empty()) named.reserve(4);
        named.emplace_back(name, std::move(value));
        if (!slots.empty()) slotFor(named.back().first) = static_cast<std::uint32_t>(named.size());
    }

    void erase(std::string_view name) {
        const auto member = std::ranges::find(named, name, &Member::first);
        if (member == named.end()) return;
        named.erase(member);
        slots.clear();
    }

    std::uint32_t& slotFor(std::string_view name) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = std::hash<std::string_view>{}(name)&mask;
        while (slots[at] && named[slots[at] - 1].first != name) at = (at + 1) & mask;
        return slots[at];
    }

    void reindex() {
        slots.assign(std::bit_ceil(named.size() * 4), 0);
        for (std::uint32_t i = 0; i < named.size(); ++i) slotFor(named[i].first) = i + 1;
    }
};
