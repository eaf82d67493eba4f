#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ValueStorage {
class Elements;
struct FreeSlots;
}  // namespace ValueStorage

/// Data whose shape the server owns: replies, tables and the player record.
///
/// A `Value` is a handle. Copying one that holds an object or array shares it, and a change made through any
/// handle, even a const one, is seen through all; `clone` makes a separate tree. Reading never fails: whatever is
/// missing or of another kind reads as absent, so `reply["data"]["avatars"][key]["lv"].integer()` is always safe.
class Value {
public:
    enum class Kind : std::uint8_t { absent, null, boolean, number, text, date, bytes, array, object };
    using Member = std::pair<std::string, Value>;
    class Name;
    struct Entry;
    class Key;
    class Region;
    class Borrowed;

    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    template <std::same_as<bool> Flag>
    Value(Flag flag) noexcept : Value(Kind::boolean, flag) {}
    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) Value(Number number)
    noexcept : Value(Kind::number, static_cast<double>(number)) {}
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);

    Value(const Value&) noexcept;
    Value(Value&& other) noexcept : mKind(std::exchange(other.mKind, Kind::absent)), mBits(other.mBits) {}
    /// Only a variable can be assigned to: `record["gold"] = 5` does not compile. Use `set`.
    Value& operator=(Value other) & noexcept;
    ~Value() {
        if (holdsHeap()) letGo();
    }

    static Value object(std::initializer_list<Member> members = {});
    static Value array(std::initializer_list<Value> elements = {});
    /// An empty array that takes `room` elements without allocating again: its first `room` lie in the same block.
    static Value arrayWithRoom(int room);
    /// An array that takes these elements over, made with room for exactly them in one block: eight bytes each when
    /// all are numbers, flags, null or absent.
    static Value arrayTaking(std::span<Value> elements);
    /// An object that takes these members over in their order, made with room for exactly them in one block. A name
    /// given twice keeps its first place and takes its last value; what it held before is added to `replaced`.
    static Value objectTaking(std::span<Entry> members, std::vector<Value>& replaced);
    /// An array of a container's numbers, texts or values.
    template <class Range>
    static Value arrayOf(const Range& range) {
        Value result = array();
        for (const auto& element : range) result.push(element);
        return result;
    }
    static Value date(double epochMs);
    static Value bytes(std::string bytes);

    Kind kind() const { return mKind; }
    bool isAbsent() const { return mKind == Kind::absent; }
    bool isNull() const { return mKind == Kind::null; }
    /// Neither absent nor null.
    bool exists() const { return mKind > Kind::null; }
    bool isBoolean() const { return mKind == Kind::boolean; }
    bool isNumber() const { return mKind == Kind::number; }
    bool isText() const { return mKind == Kind::text; }
    bool isDate() const { return mKind == Kind::date; }
    bool isArray() const { return mKind == Kind::array; }
    bool isObject() const { return mKind == Kind::object; }

    /// False for absent, null, false, 0, NaN and "". An empty object or array is true.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }
    /// This value when it is truthy, else the fallback.
    Value orElse(Value fallback) const { return truthy() ? *this : std::move(fallback); }

    /// Absent is NaN, null is 0, a text is parsed, a date is its epoch milliseconds.
    double number() const;
    /// The number that the value holds, or the fallback when it holds none: absent, null, an object, an array, a
    /// byte array, NaN, or a text that is blank or does not read as a number. A flag is 0 or 1, a date its epoch
    /// milliseconds, and a text such as " 12" or "0x1F" counts as the number that it reads as.
    double numberOr(double fallback) const {
        if (mKind == Kind::number) return mNumber == mNumber ? mNumber : fallback;
        return numberOfOtherKindOr(fallback);
    }
    /// `number()` cut to 32 bits; absent gives 0.
    int integer() const;
    /// `numberOr` cut to 32 bits: the fallback whenever the value holds no number.
    int integerOr(int fallback) const;
    /// Absent and null are ""; numbers take their shortest form; an array joins its elements with commas.
    std::string text() const;
    /// The characters of a text or the content of a byte array, without a copy. Empty for other kinds.
    std::string_view view() const&;
    std::string_view view() const&& = delete;

    /// A member or an element. Objects and arrays both take names, whole numbers and values as keys.
    Value operator[](const Key& key) const;
    bool has(const Key& key) const;
    /// The number of an array's elements or an object's members; 0 for other kinds.
    int size() const;
    bool empty() const { return size() == 0; }

    /// Snapshots in insertion order, so the container may change during a loop over them.
    /// An array gives its positions first, then any named members.
    std::vector<std::string> keys() const;
    std::vector<Member> members() const;
    /// An object's members (an array's named ones) where they lie, without that snapshot: for a loop that changes
    /// nothing in the object. Empty for other kinds.
    std::span<const Entry> namedMembers() const;
    /// An array's elements or an object's values.
    std::vector<Value> elements() const;
    /// The position of the first element of an array that is the same (`sameAs`), or -1.
    int indexOf(const Value& element) const;

    // Changing anything but an object or array is a logged fault and does nothing.

    /// Setting past an array's end fills the gap with absent elements.
    void set(const Key& key, Value value) const;
    /// The same, handing back what the key held before (absent when nothing) rather than letting it go.
    Value replace(const Key& key, Value value) const;
    /// Adds to the number under the key; a missing one counts as 0.
    void add(const Key& key, double amount) const;
    /// The object or array under the key, which is first made when there is none.
    Value ensureObject(const Key& key) const;
    Value ensureArray(const Key& key) const;
    /// Removes a member; an array's element becomes absent. Does nothing for other kinds.
    void erase(const Key& key) const;
    void push(Value element) const;
    /// Room for this many elements of an array or members of an object, so that adding as many moves nothing.
    void reserve(int count) const;
    void insertAt(int index, Value element) const;
    /// Takes an element out of an array, moving the rest up. Absent when there is none.
    Value removeAt(int index) const;

    /// A deep copy that shares nothing with this value.
    Value clone() const;
    /// A new object or array that holds the same members, with room for `room` more.
    Value shallowCopy(int room = 0) const;

    /// The same kind and content, compared deeply; the order of an object's members does not count.
    bool operator==(const Value& other) const;
    /// The same scalar, or the very same object or array.
    bool sameAs(const Value& other) const;
    /// The server's forgiving comparison: 1, "1" and true are equal, and so are absent and null.
    bool looseEquals(const Value& other) const;
    /// Equal for handles of one object or array, null for other kinds.
    const void* identity() const { return mKind >= Kind::array ? mHeap : nullptr; }
    /// How many times an object or array has been changed, through any of its handles; 0 for other kinds. What is
    /// worked out from one may be kept while its identity and this count stay the same.
    std::uint32_t changes() const;

private:
    friend class ValueStorage::Elements;
    /// What an object, array, text or byte array keeps apart from its handles, with the count of those.
    struct Heap;
    struct Table;
    struct Characters;
    Value(Kind kind, double number) noexcept;
    double numberOfOtherKindOr(double fallback) const;
    /// Takes over the first handle of a new heap part.
    Value(Kind kind, Heap* heap) noexcept;
    bool holdsHeap() const { return mKind >= Kind::text && mKind != Kind::date; }
    void letGo() noexcept;
    Table* table() const;
    Table* tableToChange(bool arrayOnly) const;
    /// The position of an array's element that the key names, or -1.
    int positionIn(const Key& key) const;
    const Value* findNamed(const Key& key) const;

    Kind mKind = Kind::absent;
    /// Scalars keep their number (a flag is 0 or 1), the other kinds their heap part.
    union {
        double mNumber = 0;
        Heap* mHeap;
        /// Either of the others, for moving it whatever it is.
        std::uint64_t mBits;
    };
};

/// A member's name as its object keeps it, in 16 bytes: a name of up to 15 bytes lies within it, a longer one apart.
class Value::Name {
public:
    Name(std::string_view name) {
        if (name.size() <= kInline) {
            std::memcpy(mBytes, name.data(), name.size());
            mBytes[kTagAt] = static_cast<char>(name.size());
            return;
        }
        auto* characters = new char[name.size()];
        std::memcpy(characters, name.data(), name.size());
        const auto size = static_cast<std::uint32_t>(name.size());
        std::memcpy(mBytes, &characters, sizeof characters);
        std::memcpy(mBytes + sizeof characters, &size, sizeof size);
        mBytes[kTagAt] = kApart;
    }
    Name(const char* name) : Name(std::string_view(name)) {}
    Name(const std::string& name) : Name(std::string_view(name)) {}
    Name(const Name& other) : Name(other.view()) {}
    Name(Name&& other) noexcept {
        std::memcpy(mBytes, other.mBytes, sizeof mBytes);
        other.mBytes[kTagAt] = 0;
    }
    Name& operator=(Name other) noexcept {
        std::swap(mBytes, other.mBytes);
        return *this;
    }
    ~Name() {
        if (isApart()) delete[] apart();
    }

    std::string_view view() const {
        if (!isApart()) return {mBytes, static_cast<std::size_t>(mBytes[kTagAt])};
        std::uint32_t size = 0;
        std::memcpy(&size, mBytes + sizeof(const char*), sizeof size);
        return {apart(), size};
    }
    operator std::string_view() const { return view(); }
    explicit operator std::string() const { return std::string(view()); }
    friend bool operator==(const Name& name, std::string_view other) { return name.view() == other; }

private:
    static constexpr std::size_t kInline = 15;
    static constexpr std::size_t kTagAt = 15;
    static constexpr char kApart = -1;

    bool isApart() const { return mBytes[kTagAt] == kApart; }
    const char* apart() const {
        const char* characters = nullptr;
        std::memcpy(&characters, mBytes, sizeof characters);
        return characters;
    }

    /// A name within takes the first bytes and its length the last; a name apart is its characters' address and
    /// length, with `kApart` last.
    alignas(8) char mBytes[16];
};

/// A member as its object keeps it.
struct Value::Entry {
    Entry(Name name, Value value) noexcept : first(std::move(name)), second(std::move(value)) {}
    Name first;
    Value second;
};

/// The argument of a look-up. It exists only for the length of a call.
class Value::Key {
public:
    Key(const char* name) : mName(name) {}
    Key(const Name& name) : mName(name.view()) {}
    Key(std::string_view name) : mName(name) {}
    Key(const std::string& name) : mName(name) {}
    Key(const Value& value);
    template <class Number>
    requires std::is_arithmetic_v<Number> Key(Number number) { setNumber(static_cast<double>(number)); }
    Key(const Key&) = delete;

private:
    friend class Value;
    void setNumber(double number);
    std::string_view name() const;
    /// The array position that the key names, or -1.
    int position() const;

    int mPosition = -1;
    mutable std::string_view mName;
    mutable std::string mSpelled;
};

/// A value seen without a share in it, for a reader that knows it to be held elsewhere for as long as it looks, as a
/// decoder knows of the parts of the tree that it is reading. Like a `string_view`, it keeps nothing alive, and
/// letting it go touches nothing; `share` gives a handle that shares as usual.
class Value::Borrowed {
public:
    Borrowed() = default;
    explicit Borrowed(const Value& value) noexcept : mKind(value.mKind), mBits(value.mBits) {}
    /// The look that `kind` and `bits` gave, for a table of many looks that keeps their parts packed among its own.
    Borrowed(Kind kind, std::uint64_t bits) noexcept : mKind(kind), mBits(bits) {}

    Kind kind() const { return mKind; }
    /// A scalar's number, or the address of what the value keeps apart.
    std::uint64_t bits() const { return mBits; }
    bool isAbsent() const { return mKind == Kind::absent; }
    Value share() const {
        Value seen;
        seen.mKind = mKind;
        seen.mBits = mBits;
        Value shared = seen;
        // The share taken by the copy is the only one: the look itself gives none back.
        seen.mKind = Kind::absent;
        return shared;
    }

private:
    Kind mKind = Kind::absent;
    std::uint64_t mBits = 0;
};

/// While a region stands, the objects, arrays, texts and byte arrays made on its thread are placed one after another in
/// large blocks of its own, each freed whole once nothing placed in it is held any longer. A large tree made at once,
/// such as a decoded reply, is then made and let go without an allocation or a free for each part. What is kept out of
/// the tree keeps only its own block, and changes to any part are as they are anywhere else.
class Value::Region {
public:
    Region() noexcept;
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

private:
    friend struct Value::Table;
    friend struct Value::Characters;
    friend struct ValueStorage::FreeSlots;
    /// Memory for a part: in the region that stands on this thread, with `placedAt` its distance from its block's
    /// start, or else of its own, with `placedAt` 0 (or, from a huge page's size, all ones).
    static void* allocate(std::size_t size, std::uint32_t& placedAt);
    static void deallocate(void* part, std::uint32_t placedAt) noexcept;
    static void* place(std::size_t size, std::uint32_t& placedAt) noexcept;
    void leaveBlock() noexcept;

    static inline thread_local constinit Region* current = nullptr;
    Region* mOuter;
    std::byte* mBlock = nullptr;
    std::size_t mUsed = 0;
    std::uint32_t mPlaced = 0;
};

/// Writes the value much like JSON, for logs and failed tests.
std::ostream& operator<<(std::ostream& out, const Value& value);
