#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "core/amf.h"
#include "core/amf_format.h"
#include "core/growing_table.h"
#include "core/huge_pages.h"

namespace Amf {
namespace {

/// References let a few bytes stand for an enormous tree, which whoever copies or walks it would pay for.
/// So the size of the tree with every reference written out is limited, in proportion to the input and as a whole.
constexpr std::size_t kFreeExpansion = 1 << 20;
constexpr std::size_t kExpansionPerByte = 128;
/// The reader's tables count a value's size and a text's place in the input in 32 bits, which keeps each entry to 16
/// bytes: a large reply's tables take tens of megabytes of fresh pages. So no input or allowance goes past them.
constexpr std::size_t kMostCounted = std::numeric_limits<std::uint32_t>::max();
static_assert(4 * kLargestValue <= kMostCounted, "the largest replies that are read are counted in full");

class Input {
public:
    explicit Input(std::string_view bytes, std::size_t largest = kLargestValue)
        : mBegin(bytes.data()),
          mRest(bytes),
          mAllowance(std::min({kFreeExpansion + kExpansionPerByte * bytes.size(), largest, kMostCounted})) {
        if (bytes.size() > kMostCounted) throw TooLarge("AMF data too long to read");
    }

    bool atEnd() const { return mRest.empty(); }

    std::string_view take(std::size_t count) {
        if (count > mRest.size()) throw Error("AMF data ends too early");
        const std::string_view taken = mRest.substr(0, count);
        mRest.remove_prefix(count);
        return taken;
    }

    std::uint8_t byte() { return static_cast<std::uint8_t>(take(1)[0]); }

    /// Where bytes that `take` gave lie in the input, and the bytes that lie there.
    std::uint32_t placeOf(std::string_view taken) const { return static_cast<std::uint32_t>(taken.data() - mBegin); }
    std::string_view at(std::uint32_t place, std::uint32_t size) const { return {mBegin + place, size}; }

    std::uint64_t bigEndian(std::size_t byteCount) {
        std::uint64_t number = 0;
        for (const char next : take(byteCount)) number = number << 8 | static_cast<std::uint8_t>(next);
        return number;
    }

    double real() { return std::bit_cast<double>(bigEndian(8)); }
    std::string_view shortText() { return take(bigEndian(2)); }

    std::uint32_t u29() {
        std::uint32_t number = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t next = byte();
            number = number << 7 | (next & 0x7f);
            if (next < 0x80) return number;
        }
        return number << 8 | byte();
    }

    void expandBy(std::size_t size) {
        mExpanded += size;
        if (mExpanded > mAllowance) throw TooLarge("AMF data expands too far");
    }
    std::size_t expanded() const { return mExpanded; }

    /// How deep the reader is now, and the deepest level that the current container has reached.
    int depth = 0;
    int deepest = 0;

    void reach(int level) {
        if (level > kDeepestNesting) throw Error("AMF data is nested too deeply");
        deepest = std::max(deepest, level);
    }

    /// The members of the objects and the elements of the arrays being read, the innermost last, until each is whole
    /// and can be made with room for exactly its members or elements in one block. A member's name is copied while it
    /// was just read: a large object's names lie far apart in the input, which has left the caches when it is whole.
    /// These stacks and the reader's tables grow to megabytes for a large reply, and lie on huge pages as its tree
    /// does.
    HugePages::Vector<Value::Entry> members;
    HugePages::Vector<Value> elements;
    /// What keys written twice replaced, kept until the reading ends.
    std::vector<Value> displaced;

    /// Past 64 KB a stack moves once onto huge pages, with room for as many items as the rest of the input can still
    /// give (each takes a byte at least), up to 64 MB: only the pages written are faulted, and nothing is copied again.
    /// Doubling there copied a large object's 5.2 MB of members twice, and the kernel cleared 14 MB of fresh pages for
    /// them. Doubling through the heap's pages was worse: the game's sweep of each second hands them back, so that a
    /// reply coming alone took a fault for every 4 KB of each copy. Past that room a stack doubles as a vector does.
    template <class Stack>
    void makeRoom(Stack& stack) const {
        using Item = Stack::value_type;
        constexpr std::size_t kSmall = 64 << 10;
        constexpr std::size_t kHuge = (HugePages::kBytes + sizeof(Item) - 1) / sizeof(Item);
        constexpr std::size_t kMostRoom = (std::size_t{64} << 20) / sizeof(Item);
        if (stack.size() == stack.capacity() && stack.capacity() * sizeof(Item) >= kSmall && stack.capacity() < kHuge)
            stack.reserve(std::clamp(stack.size() + mRest.size(), kHuge, kMostRoom));
    }
    void pushMember(std::string_view key, Value member) {
        makeRoom(members);
        members.emplace_back(key, std::move(member));
    }

    /// Makes the object of the members read since there were `first`, and takes them off.
    Value objectFrom(std::size_t first) {
        Value result = Value::objectTaking(std::span(members).subspan(first), displaced);
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(first), members.end());
        return result;
    }

    /// Sets a member of what is being read. What a key written twice held before is kept until the reading ends,
    /// since a later reference may still name it.
    void setKeeping(const Value& target, const Value::Key& key, Value value) {
        if (Value replaced = target.replace(key, std::move(value)); !replaced.isAbsent()) {
            displaced.push_back(std::move(replaced));
        }
    }

    /// Reads `count` values into an array.
    template <class Read>
    Value arrayOf(std::size_t count, Read read) {
        const std::size_t first = elements.size();
        for (; count > 0; --count) {
            Value element = read();
            makeRoom(elements);
            elements.push_back(std::move(element));
        }
        Value result = Value::arrayTaking(std::span(elements).subspan(first));
        elements.resize(first);
        return result;
    }

private:
    const char* mBegin;
    std::string_view mRest;
    std::size_t mAllowance;
    std::size_t mExpanded = 0;
};

/// The values that later references may name.
class ObjectTable {
public:
    explicit ObjectTable(Input& input) : mInput(input) {}

    /// Gives the next number to the value that `read` returns.
    template <class Read>
    Value define(Read read) {
        const std::size_t index = mEntries.size();
        mEntries.emplace();
        const std::size_t expandedBefore = mInput.expanded();
        const int outerDeepest = std::exchange(mInput.deepest, 0);
        mInput.reach(++mInput.depth);
        Value value = read();
        --mInput.depth;
        const Value::Borrowed seen(value);
        // Within the allowance, which 32 bits count, and within the deepest nesting.
        mEntries[index] = {seen.bits(), static_cast<std::uint32_t>(mInput.expanded() - expandedBefore), seen.kind(),
                           static_cast<std::uint8_t>(mInput.deepest - mInput.depth)};
        mInput.reach(outerDeepest);
        return value;
    }

    Value lookUp(std::size_t index) {
        if (index >= mEntries.size()) throw Error("AMF reference to nothing");
        const Entry& entry = mEntries[index];
        if (entry.kind == Value::Kind::absent) throw Error("AMF object contains itself");
        mInput.expandBy(entry.size);
        mInput.reach(mInput.depth + entry.height);
        return Value::Borrowed(entry.kind, entry.bits).share();
    }

private:
    /// The values are seen without a share in them: each is held by the tree being read, or once a key written
    /// twice has replaced it by the reader's `displaced`, until the reading ends. So the entries are let go without
    /// touching the tree again, which for a large reply has long left the caches by then. A value is kept as the parts
    /// of its look, packed with the rest into 16 bytes: a large reply has hundreds of thousands of them.
    struct Entry {
        std::uint64_t bits = 0;
        /// What the value stands for, counted as the allowance counts.
        std::uint32_t size = 0;
        /// Absent until it has been read to its end.
        Value::Kind kind = Value::Kind::absent;
        /// How many levels the value reaches below itself.
        std::uint8_t height = 0;
    };
    static_assert(sizeof(Entry) == 16 && kDeepestNesting <= std::numeric_limits<std::uint8_t>::max());

    Input& mInput;
    GrowingTable<Entry> mEntries;
};

class Amf3Reader {
public:
    explicit Amf3Reader(Input& input) : mInput(input), mObjects(input) {}

    Value value() {
        mInput.expandBy(1);
        const auto marker = static_cast<Amf3>(mInput.byte());
        switch (marker) {
            case Amf3::undefined: return {};
            case Amf3::null: return nullptr;
            case Amf3::no: return false;
            case Amf3::yes: return true;
            case Amf3::integer: return static_cast<std::int32_t>(mInput.u29() << 3) >> 3;
            case Amf3::real: return mInput.real();
            case Amf3::text: return textValue();
            default: break;
        }
        if (marker > Amf3::bytes) throw Error("unknown AMF3 marker");
        const std::uint32_t header = mInput.u29();
        if (!(header & 1)) return mObjects.lookUp(header >> 1);
        return mObjects.define([&] { return content(marker, header >> 1); });
    }

private:
    /// A text as where its characters lie in the input, in 16 bytes: a large reply has hundreds of thousands.
    struct Text {
        std::uint32_t place = 0;
        std::uint32_t size = 0;
        /// The bits of its value's look, or 0 until it is first needed; then shared by every use. Seen without a share,
        /// as the object table sees what it names: the tree being read holds it until the reading ends, so the texts
        /// are let go without touching the tree again.
        std::uint64_t value = 0;
    };
    static_assert(sizeof(Text) == 16);

    struct Traits {
        std::size_t firstName = 0;
        std::size_t nameCount = 0;
        bool dynamic = false;
    };

    Value content(Amf3 marker, std::uint32_t header) {
        if (marker == Amf3::date) return Value::date(mInput.real());
        if (marker == Amf3::array) return array(header);
        if (marker == Amf3::object) return object(traits(header));
        mInput.expandBy(header);
        std::string raw(mInput.take(header));
        return marker == Amf3::bytes ? Value::bytes(std::move(raw)) : Value(std::move(raw));
    }

    Text& text() {
        const std::uint32_t header = mInput.u29();
        if (header == 1) return mEmpty;
        if (header & 1) {
            const std::string_view characters = mInput.take(header >> 1);
            mTexts.emplace(mInput.placeOf(characters), static_cast<std::uint32_t>(characters.size()));
        } else if (header >> 1 >= mTexts.size()) {
            throw Error("AMF reference to no text");
        }
        Text& found = header & 1 ? mTexts.back() : mTexts[header >> 1];
        mInput.expandBy(found.size);
        return found;
    }

    std::string_view characters(const Text& text) const { return mInput.at(text.place, text.size); }
    std::string_view name() { return characters(text()); }

    Value textValue() {
        Text& found = text();
        if (found.value) return Value::Borrowed(Value::Kind::text, found.value).share();
        Value made(characters(found));
        found.value = Value::Borrowed(made).bits();
        return made;
    }

    /// An array with a keyed portion reads as an object that also has the positions as keys.
    Value array(std::uint32_t length) {
        const std::string_view firstKey = name();
        if (firstKey.empty()) return mInput.arrayOf(length, [this] { return value(); });
        const Value result = Value::object();
        namedMembers(result, firstKey);
        for (std::uint32_t i = 0; i < length; ++i) mInput.setKeeping(result, i, value());
        return result;
    }

    void namedMembers(const Value& target, std::string_view key) {
        for (; !key.empty(); key = name()) mInput.setKeeping(target, key, value());
    }

    Traits traits(std::uint32_t header) {
        if (!(header & 1)) {
            if (header >> 1 >= mTraits.size()) throw Error("AMF reference to no traits");
            return mTraits[header >> 1];
        }
        if (header & 2) throw Error("AMF object of a class with its own format");
        const Traits read{mSealedNames.size(), header >> 3, (header & 4) != 0};
        name();
        for (std::size_t i = 0; i < read.nameCount; ++i) mSealedNames.push_back(name());
        mTraits.push_back(read);
        return read;
    }

    Value object(Traits shape) {
        const std::size_t first = mInput.members.size();
        for (std::size_t i = 0; i < shape.nameCount; ++i) {
            const std::string_view key = mSealedNames[shape.firstName + i];
            mInput.expandBy(key.size());
            Value member = value();
            mInput.pushMember(key, std::move(member));
        }
        for (std::string_view key = shape.dynamic ? name() : ""; !key.empty(); key = name()) {
            Value member = value();
            mInput.pushMember(key, std::move(member));
        }
        return mInput.objectFrom(first);
    }

    Input& mInput;
    ObjectTable mObjects;
    Text mEmpty;
    GrowingTable<Text> mTexts;
    std::vector<Traits> mTraits;
    std::vector<std::string_view> mSealedNames;
};

/// Reads one header's or body's value. References do not reach from one of those to the next.
class Amf0Reader {
public:
    explicit Amf0Reader(Input& input) : mInput(input), mObjects(input), mAmf3(input) {}

    Value value() {
        mInput.expandBy(1);
        switch (static_cast<Amf0>(mInput.byte())) {
            case Amf0::number: return mInput.real();
            case Amf0::boolean: return mInput.byte() != 0;
            case Amf0::text: return text(2);
            case Amf0::longText:
            case Amf0::xmlDocument: return text(4);
            case Amf0::null: return nullptr;
            case Amf0::undefined:
            case Amf0::unsupported: return {};
            case Amf0::reference: return mObjects.lookUp(mInput.bigEndian(2));
            case Amf0::date: return date();
            case Amf0::array: return array();
            case Amf0::object: return object();
            case Amf0::keyedArray: mInput.take(4); return object();
            case Amf0::typedObject: mInput.shortText(); return object();
            case Amf0::switchToAmf3: return mAmf3.value();
            default: throw Error("unknown AMF0 marker");
        }
    }

private:
    std::string_view text(std::size_t lengthBytes) {
        const std::string_view characters = mInput.take(mInput.bigEndian(lengthBytes));
        mInput.expandBy(characters.size());
        return characters;
    }

    Value date() {
        const double epochMs = mInput.real();
        mInput.take(2);  // The time zone, which is always 0.
        return Value::date(epochMs);
    }

    Value array() {
        return mObjects.define([this] { return mInput.arrayOf(mInput.bigEndian(4), [this] { return value(); }); });
    }

    Value object() {
        return mObjects.define([this] {
            const std::size_t first = mInput.members.size();
            for (std::string_view key = text(2); !key.empty(); key = text(2)) {
                Value member = value();
                mInput.pushMember(key, std::move(member));
            }
            if (static_cast<Amf0>(mInput.byte()) != Amf0::objectEnd) throw Error("AMF0 object without an end");
            return mInput.objectFrom(first);
        });
    }

    Input& mInput;
    ObjectTable mObjects;
    Amf3Reader mAmf3;
};

/// A large tree is made and let go as a whole, so it is placed in a region of its own; a small one's parts are
/// allocated apart, so that what is kept of many small replies holds no large blocks.
constexpr std::size_t kPlacedFromBytes = 256 * 1024;

void placeLarge(std::optional<Value::Region>& region, std::string_view bytes) {
    if (bytes.size() >= kPlacedFromBytes) region.emplace();
}

/// The length in front of a header's or body's value is not to be relied on: many encoders write 0 or -1.
Value readPayload(Input& input) {
    input.take(4);
    return Amf0Reader(input).value();
}

}  // namespace

Value decode(std::string_view bytes, std::size_t largest) {
    std::optional<Value::Region> region;
    placeLarge(region, bytes);
    Input input(bytes, largest);
    Value value = Amf3Reader(input).value();
    if (!input.atEnd()) throw Error("bytes after the AMF value");
    return value;
}

std::vector<Message> decodePacket(std::string_view bytes) {
    std::optional<Value::Region> region;
    placeLarge(region, bytes);
    Input input(bytes);
    if (input.bigEndian(2) > 3) throw Error("not an AMF packet");
    for (auto headers = input.bigEndian(2); headers > 0; --headers) {
        input.shortText();
        input.byte();
        readPayload(input);
    }
    std::vector<Message> messages;
    for (auto left = input.bigEndian(2); left > 0; --left) {
        messages.push_back({std::string(input.shortText()), std::string(input.shortText()), readPayload(input)});
    }
    return messages;
}

}  // namespace Amf
