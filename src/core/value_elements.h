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
#include <utility>
#include <vector>

#include "core/value.h"

namespace ValueStorage {

/// The elements of an array. While every one of them is a number, a flag, null or absent, each is kept in a word of
/// eight bytes: a number as its own bits, and the others as four NaNs whose sign and payload no arithmetic gives (a
/// number whose bits are one of those is not plain). So a table of numbers takes half the memory that whole values
/// would. The first element of another kind widens them all into values of sixteen bytes, in place when the storage
/// has room. Wide elements remember whether any of them may hold a share of a text, byte array, object or array, so
/// that letting go of them reads none of them back from memory when none does.
class Elements {
public:
    Elements() = default;
    Elements(const Elements& other) : mNarrow(other.mNarrow), mShares(other.mShares) {
        if (other.mSize == 0) return;
        reserveWords(other.mNarrow ? other.mSize : std::size_t{other.mSize} * 2);
        if (mNarrow) {
            std::memcpy(words(), other.words(), other.mSize * sizeof(std::uint64_t));
        } else {
            std::uninitialized_copy(other.values(), other.values() + other.mSize, values());
        }
        mSize = other.mSize;
    }
    Elements& operator=(const Elements&) = delete;
    ~Elements() { release(); }

    /// Once every wide element has been moved out, so that letting the storage go reads none of them again.
    void forgetEmptied() { mSize = 0; }
    /// Takes storage of `words` words of eight bytes that its table owns, while it has none.
    void useStorage(void* storage, std::size_t words) {
        mStorage = storage;
        mCapacity = static_cast<std::uint32_t>(words);
        mBorrowed = true;
    }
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
            mNarrow = false;
            Value* into = values();
            for (Value& element : elements) {
                note(element);
                new (into++) Value(std::move(element));
            }
        }
        mSize = static_cast<std::uint32_t>(elements.size());
    }

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    Value operator[](std::size_t position) const { return mNarrow ? widened(words()[position]) : values()[position]; }
    Value::Kind kindAt(std::size_t position) const {
        return mNarrow ? widened(words()[position]).kind() : values()[position].kind();
    }
    bool mayShare() const { return !mNarrow && mShares; }
    /// Wide elements, for changes that keep the kind of every element (as deep copying does) and for letting go of
    /// them; nothing while they are narrow, when none holds a share.
    std::span<Value> wide() { return mNarrow ? std::span<Value>() : std::span<Value>(values(), mSize); }
    std::vector<Value> toVector() const {
        if (!mNarrow) return {values(), values() + mSize};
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
        if (mNarrow && narrowed(element, word)) {
            words()[position] = word;
            return;
        }
        if (mNarrow) widen(mSize);
        note(element);
        values()[position] = std::move(element);
    }
    void push(Value&& element) {
        std::uint64_t word = 0;
        if (mNarrow && narrowed(element, word)) {
            if (mSize == mCapacity) grow();
            words()[mSize++] = word;
            return;
        }
        if (mNarrow) widen(mSize + 1);
        if (mSize == capacity()) grow();
        note(*new (values() + mSize) Value(std::move(element)));
        ++mSize;
    }
    void insert(std::size_t position, Value&& element) {
        push(std::move(element));
        if (mNarrow) {
            std::rotate(words() + position, words() + mSize - 1, words() + mSize);
        } else {
            std::rotate(values() + position, values() + mSize - 1, values() + mSize);
        }
    }
    Value take(std::size_t position) {
        Value taken = (*this)[position];
        if (mNarrow) {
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
        if (mNarrow) {
            std::fill(words() + mSize, words() + size, kAbsent);
        } else {
            std::uninitialized_value_construct(values() + mSize, values() + size);
        }
        mSize = static_cast<std::uint32_t>(size);
    }
    /// Room for `count` elements of the form that they have now.
    void reserve(std::size_t count) { reserveWords(mNarrow ? count : count * 2); }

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

    std::size_t capacity() const { return mNarrow ? mCapacity : mCapacity / 2; }
    /// Apart, so that adding to an array with room stays a few instructions.
    [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, capacity() * 2)); }
    void note(const Value& element) {
        const Value::Kind kind = element.kind();
        mShares = mShares || kind == Value::Kind::text || kind == Value::Kind::bytes || kind >= Value::Kind::array;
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
            mNarrow = false;
            return;
        }
        const std::size_t madeRoom = std::max<std::size_t>(room, std::size_t{mSize} * 2);
        auto* made = static_cast<Value*>(::operator new(madeRoom * sizeof(Value)));
        for (std::size_t i = 0; i < mSize; ++i) new (made + i) Value(widened(words()[i]));
        const std::uint32_t size = mSize;
        release();
        mStorage = made;
        mSize = size;
        mCapacity = static_cast<std::uint32_t>(madeRoom * 2);
        mNarrow = false;
    }

    void reserveWords(std::size_t count) {
        if (count <= mCapacity) return;
        void* moved = ::operator new(count * sizeof(std::uint64_t));
        const std::uint32_t size = mSize;
        const bool narrow = mNarrow, shares = mShares;
        if (narrow) {
            if (size) std::memcpy(moved, words(), size * sizeof(std::uint64_t));
        } else {
            std::uninitialized_move(values(), values() + size, static_cast<Value*>(moved));
        }
        release();
        mStorage = moved;
        mSize = size;
        mCapacity = static_cast<std::uint32_t>(count);
        mNarrow = narrow;
        mShares = shares;
    }

    /// Elements that hold no share need no destructor: theirs does nothing.
    void release() {
        if (mShares) std::destroy(values(), values() + mSize);
        if (!mBorrowed && mStorage) ::operator delete(mStorage);
        mStorage = nullptr;
        mSize = mCapacity = 0;
        mNarrow = true;
        mShares = mBorrowed = false;
    }

    std::uint64_t* words() const { return static_cast<std::uint64_t*>(mStorage); }
    Value* values() const { return static_cast<Value*>(mStorage); }

    void* mStorage = nullptr;
    std::uint32_t mSize = 0;
    /// In words of eight bytes, two of which hold a value.
    std::uint32_t mCapacity : 29 = 0;
    bool mNarrow : 1 = true;
    bool mShares : 1 = false;
    /// The storage is the table's own, freed with it.
    bool mBorrowed : 1 = false;
};

}  // namespace ValueStorage
