// The elements of an array, eight bytes each while they are plain. Only the value's own files include
// it, so that they are inlined where they are used.

#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/value.h"

namespace ValueStorage {

/// Where a table lies: in a region's block, which begins on a huge page's boundary, so that the block is found from
/// the table's address; on the heap; or on huge pages of its own.
enum class Placement : std::uint32_t { heap, inBlock, onHugePages };

/// What a table's storage holds: elements as words, as values none of which holds a share, as values that may hold
/// one; or named members. Kept in the storage's last bits, where elements and members keep it alike, so that a table
/// knows its own kind from whichever it holds.
enum class Form : std::uint32_t { narrow, wide, sharing, members };

/// The most room that a table's storage counts: its words of elements or its members.
constexpr std::size_t kMostRoom = (std::size_t{1} << 27) - 1;
inline std::uint32_t checkedRoom(std::size_t room) {
    if (room > kMostRoom) throw std::length_error("an array or object past its most room");
    return static_cast<std::uint32_t>(room);
}

/// The elements of an array. While every one of them is a number, a flag, null or absent, each is kept in a word of
/// eight bytes: a number as its own bits, and the others as four NaNs whose sign and payload no arithmetic gives (a
/// number whose bits are one of those is not plain). So a table of numbers takes half the memory that whole values
/// would. The first element of another kind widens them all into values of sixteen bytes, in place when the storage
/// has room. Wide elements remember whether any of them may hold a share of a text, byte array, object or array, so
/// that letting go of them reads none of them back from memory when none does.
class Elements {
public:
    Elements() = default;
    /// Elements with `words` words of storage that their table owns, for a table that lies as `placement` says. All
    /// is written at once: the table has just been placed, and changing its bits one after another made each wait for
    /// the store before it.
    Elements(void* storage, std::size_t words, Placement placement)
        : mStorage(storage),
          mCapacity(checkedRoom(words)),
          mBorrowed(storage != nullptr),
          mTablePlacement(static_cast<std::uint32_t>(placement)) {}
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    ~Elements() { release(); }

    /// Copies another's elements while there are none, into the room taken already when it has enough.
    void copy(const Elements& other) {
        if (other.mSize == 0) return;
        reserveWords(other.wordsTaken());
        mForm = other.mForm;
        if (narrow()) {
            std::memcpy(words(), other.words(), other.mSize * sizeof(std::uint64_t));
        } else {
            std::uninitialized_copy(other.values(), other.values() + other.mSize, values());
        }
        mSize = other.mSize;
    }
    /// The words that the elements take in their form.
    std::size_t wordsTaken() const { return narrow() ? mSize : std::size_t{mSize} * 2; }
    Form form() const { return static_cast<Form>(mForm); }
    Placement tablePlacement() const { return static_cast<Placement>(mTablePlacement); }

    /// Once every wide element has been moved out, so that letting the storage go reads none of them again.
    void forgetEmptied() { mSize = 0; }
    /// The words that these elements take in the narrowest form that holds them all.
    static std::size_t wordsFor(std::span<const Value> elements) {
        bool plain = true;
        for (const Value& element : elements) plain &= isPlain(element);
        return elements.size() * (plain ? 1 : 2);
    }
    /// Takes these elements over while there are none, with room for them that `wordsFor` gave.
    void takeOver(std::span<Value> elements) {
        if (elements.size() == mCapacity) {
            std::uint64_t* into = words();
            for (const Value& element : elements) *into++ = wordOf(element);
        } else {
            bool shares = false;
            Value* into = values();
            for (Value& element : elements) {
                shares = shares || sharesOf(element);
                new (into++) Value(std::move(element));
            }
            mForm = static_cast<std::uint32_t>(shares ? Form::sharing : Form::wide);
        }
        mSize = static_cast<std::uint32_t>(elements.size());
    }

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    Value operator[](std::size_t position) const { return narrow() ? widened(words()[position]) : values()[position]; }
    Value::Kind kindAt(std::size_t position) const {
        return narrow() ? widened(words()[position]).kind() : values()[position].kind();
    }
    bool mayShare() const { return form() == Form::sharing; }
    /// Wide elements, for changes that keep the kind of every element (as deep copying does) and for letting go of
    /// them; nothing while they are narrow, when none holds a share.
    std::span<Value> wide() { return narrow() ? std::span<Value>() : std::span<Value>(values(), mSize); }
    std::vector<Value> toVector() const {
        if (!narrow()) return {values(), values() + mSize};
        std::vector<Value> result;
        result.reserve(mSize);
        for (std::size_t i = 0; i < mSize; ++i) result.push_back(widened(words()[i]));
        return result;
    }
    bool operator==(const Elements& other) const {
        if (mSize != other.mSize) return false;
        for (std::size_t i = 0; i < mSize; ++i) {
            if (!((*this)[i] == other[i])) return false;
        }
        return true;
    }

    void put(std::size_t position, Value&& element) {
        std::uint64_t word = 0;
        if (narrow() && narrowed(element, word)) {
            words()[position] = word;
            return;
        }
        if (narrow()) widen(mSize);
        note(element);
        values()[position] = std::move(element);
    }
    void push(Value&& element) {
        std::uint64_t word = 0;
        if (narrow() && narrowed(element, word)) {
            if (mSize == mCapacity) grow();
            words()[mSize++] = word;
            return;
        }
        if (narrow()) widen(mSize + 1);
        if (mSize == capacity()) grow();
        note(*new (values() + mSize) Value(std::move(element)));
        ++mSize;
    }
    void insert(std::size_t position, Value&& element) {
        push(std::move(element));
        if (narrow()) {
            std::rotate(words() + position, words() + mSize - 1, words() + mSize);
        } else {
            std::rotate(values() + position, values() + mSize - 1, values() + mSize);
        }
    }
    Value take(std::size_t position) {
        Value taken = (*this)[position];
        if (narrow()) {
            std::memmove(words() + position, words() + position + 1, (mSize - position - 1) * sizeof(std::uint64_t));
            --mSize;
        } else {
            std::move(values() + position + 1, values() + mSize, values() + position);
            std::destroy_at(values() + --mSize);
        }
        return taken;
    }
    /// Grows with absent elements.
    void resize(std::size_t size) {
        if (size <= mSize) return;
        if (size > capacity()) reserve(std::max(size, capacity() * 2));
        if (narrow()) {
            std::fill(words() + mSize, words() + size, kAbsent);
        } else {
            std::uninitialized_value_construct(values() + mSize, values() + size);
        }
        mSize = static_cast<std::uint32_t>(size);
    }
    /// Room for `count` elements of the form that they have now.
    void reserve(std::size_t count) { reserveWords(narrow() ? count : count * 2); }

private:
    static constexpr std::uint64_t kMarked = 0xFFFF'0000'0000'0000;
    static constexpr std::uint64_t kAbsent = kMarked, kNull = kMarked | 1, kFalse = kMarked | 2, kTrue = kMarked | 3;

    static_assert(Value::Kind::absent < Value::Kind::null && Value::Kind::null < Value::Kind::boolean &&
                      Value::Kind::boolean < Value::Kind::number,
                  "the plain kinds come first");
    static bool isPlain(const Value& element) {
        return element.mKind < Value::Kind::number ||
               (element.mKind == Value::Kind::number && std::bit_cast<std::uint64_t>(element.mNumber) < kMarked);
    }
    /// The word of a plain element.
    static std::uint64_t wordOf(const Value& element) {
        if (element.mKind == Value::Kind::number) return std::bit_cast<std::uint64_t>(element.mNumber);
        if (element.mKind == Value::Kind::boolean) return element.mNumber != 0 ? kTrue : kFalse;
        return element.mKind == Value::Kind::null ? kNull : kAbsent;
    }
    /// The word that holds a plain element, when it is one.
    static bool narrowed(const Value& element, std::uint64_t& word) {
        if (!isPlain(element)) return false;
        word = wordOf(element);
        return true;
    }
    static Value widened(std::uint64_t word) {
        if (word < kMarked) return {Value::Kind::number, std::bit_cast<double>(word)};
        switch (word) {
            case kNull: return nullptr;
            case kFalse: return false;
            case kTrue: return true;
            default: return {};
        }
    }

    std::size_t capacity() const { return narrow() ? mCapacity : mCapacity / 2; }
    /// Apart, so that adding to an array with room stays a few instructions.
    [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, capacity() * 2)); }
    static bool sharesOf(const Value& element) {
        const Value::Kind kind = element.kind();
        return kind == Value::Kind::text || kind == Value::Kind::bytes || kind >= Value::Kind::array;
    }
    void note(const Value& element) {
        if (sharesOf(element)) mForm = static_cast<std::uint32_t>(Form::sharing);
    }

    /// Turns the words into values, with room for `room` of them. Each value is written over words already read: going
    /// from the last, the value at `i` covers the words at `2i` and `2i + 1`, which lie at `i` or after it.
    [[gnu::noinline]] void widen(std::size_t room) {
        room = std::max(room, std::size_t{mSize});
        if (room * 2 <= mCapacity) {
            for (std::size_t i = mSize; i-- > 0;) {
                const std::uint64_t word = words()[i];
                new (values() + i) Value(widened(word));
            }
            mForm = static_cast<std::uint32_t>(Form::wide);
            return;
        }
        const std::size_t madeRoom = std::max<std::size_t>(room, std::size_t{mSize} * 2);
        auto* made = static_cast<Value*>(::operator new(madeRoom * sizeof(Value)));
        for (std::size_t i = 0; i < mSize; ++i) new (made + i) Value(widened(words()[i]));
        const std::uint32_t size = mSize;
        release();
        mStorage = made;
        mSize = size;
        mCapacity = checkedRoom(madeRoom * 2);
        mForm = static_cast<std::uint32_t>(Form::wide);
    }

    void reserveWords(std::size_t count) {
        if (count <= mCapacity) return;
        const std::uint32_t room = checkedRoom(count);
        void* moved = ::operator new(count * sizeof(std::uint64_t));
        const std::uint32_t size = mSize, form = mForm;
        if (narrow()) {
            if (size) std::memcpy(moved, words(), size * sizeof(std::uint64_t));
        } else {
            std::uninitialized_move(values(), values() + size, static_cast<Value*>(moved));
        }
        release();
        mStorage = moved;
        mSize = size;
        mCapacity = room;
        mForm = form;
    }

    /// Elements that hold no share need no destructor: theirs does nothing.
    /// Where the table lies is the table's, and stays.
    void release() {
        if (mayShare()) std::destroy(values(), values() + mSize);
        if (!mBorrowed && mStorage) ::operator delete(mStorage);
        mStorage = nullptr;
        mSize = mCapacity = 0;
        mForm = static_cast<std::uint32_t>(Form::narrow);
        mBorrowed = false;
    }
    bool narrow() const { return form() == Form::narrow; }

    std::uint64_t* words() const { return static_cast<std::uint64_t*>(mStorage); }
    Value* values() const { return static_cast<Value*>(mStorage); }

    // Laid out as a table's members are (`Items`), so that a table reads its kind and placement from either.
    void* mStorage = nullptr;
    std::uint32_t mSize = 0;
    /// In words of eight bytes, two of which hold a value.
    std::uint32_t mCapacity : 27 = 0;
    /// The storage is the table's own, freed with it.
    std::uint32_t mBorrowed : 1 = false;
    std::uint32_t mTablePlacement : 2 = 0;
    std::uint32_t mForm : 2 = static_cast<std::uint32_t>(Form::narrow);
};

}  // namespace ValueStorage
