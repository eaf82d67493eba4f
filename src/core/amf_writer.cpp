/*
 * Turns values into AMF bytes, appended to one string that the calls share. `value` picks the form
 * by kind and recurses through `array`, `object` and `member`, so bytes come out in the order the
 * tree is walked. An `Amf3Writer` keeps the text numbers, the traits flag and the running count,
 * which have to stay in step with the tables the reader builds from the same bytes. `encodePacket`
 * puts the envelope around the bodies, and each body gets a writer of its own because references
 * do not reach from one to the next.
 */
#include <bit>
#include <cmath>
#include <unordered_map>

#include "core/amf.h"
#include "core/amf_format.h"
#include "core/numbers.h"

namespace Amf {
namespace {

// The highest byte goes first: 0x0102 in two bytes gives 01, then 02.
void putBigEndian(std::string& out, std::uint64_t number, int byteCount) {
    while (byteCount-- > 0) out += static_cast<char>(number >> 8 * byteCount);
}

void putShortText(std::string& out, std::string_view text) {
    if (text.size() > 0xffff) throw Error("name too long for an AMF packet");
    putBigEndian(out, text.size(), 2);
    out += text;
}

/// Texts and traits are written once and then referred to. Objects are always written out, so that what the receiver
/// changes in one place never shows in another. What is written is counted as the reader counts it, a value and its
/// bytes, and the writer refuses a value that would stand for more than the reader takes; its caller then has written
/// nothing.
class Amf3Writer {
public:
    explicit Amf3Writer(std::string& out, std::size_t largest = kLargestValue) : mOut(out), mLargest(largest) {}

    // Containers hand on `depth + 1`, so the depth check also ends the walk of a value that
    // contains itself. Counting comes before the marker, so a value over the limit adds no bytes
    // of its own.
    void value(const Value& value, int depth = 0) {
        if (depth >= kDeepestNesting) throw Error("value is nested too deeply, or contains itself");
        count(1 + (value.identity() ? 0 : value.view().size()));
        switch (value.kind()) {
            case Value::Kind::absent: return mark(Amf3::undefined);
            case Value::Kind::null: return mark(Amf3::null);
            case Value::Kind::boolean: return mark(value.truthy() ? Amf3::yes : Amf3::no);
            case Value::Kind::number: return number(value.number());
            case Value::Kind::text: mark(Amf3::text); return text(value.view());
            case Value::Kind::date: return date(value.number());
            case Value::Kind::bytes: mark(Amf3::bytes); return sized(value.view());
            case Value::Kind::array: return array(value, depth + 1);
            case Value::Kind::object: return object(value, depth + 1);
        }
    }

private:
    // From the low bit up, 0x0b reads 1, 1, 0, 1: the object is written out, its traits are
    // written out, it has no format of its own, and its members follow by name. The bits above
    // leave 0 sealed names.
    static constexpr char kAnonymousDynamicTraits = 0x0b;
    // Here the second bit is 0, which makes the rest a reference to traits number 0, the one set
    // this writer ever defines.
    static constexpr char kFirstTraitsAgain = 0x01;

    void mark(Amf3 marker) { mOut += static_cast<char>(marker); }

    void count(std::size_t size) {
        mCounted += size;
        if (mCounted > mLargest) throw TooLarge("value too large to be written");
    }
    void real(double number) { putBigEndian(mOut, std::bit_cast<std::uint64_t>(number), 8); }

    // Seven bits go in each byte, with the high bit set while more follow; a fourth byte holds
    // eight full bits. 300 skips the empty upper groups and gives 0x82, 0x2c. From 1 << 21 on all
    // four bytes are written, leading zeros included.
    void u29(std::size_t number) {
        if (number >> 29) throw Error("too large for AMF3");
        const bool fourBytes = number >> 21;
        const int lastBits = fourBytes ? 8 : 7;
        for (int shift = lastBits + 14; shift >= lastBits; shift -= 7) {
            if (fourBytes || number >> shift) mOut += static_cast<char>(number >> shift | 0x80);
        }
        mOut += static_cast<char>(fourBytes ? number : number & 0x7f);
    }

    void number(double number) {
        const std::int32_t whole = cutToInt(number);
        // NaN, fractions and numbers outside 29 signed bits fail here and go out as reals, as does
        // -0, whose sign an integer would lose. A negative integer is masked to 29 bits: -1
        // becomes 0x1fffffff, which the reader's shifts by 3 extend back to -1.
        if (whole == number && whole >= -kIntegerLimit && whole < kIntegerLimit && (whole || !std::signbit(number))) {
            mark(Amf3::integer);
            u29(static_cast<std::uint32_t>(whole) & (2 * kIntegerLimit - 1));
        } else {
            mark(Amf3::real);
            real(number);
        }
    }

    void date(double epochMs) {
        mark(Amf3::date);
        u29(1);
        real(epochMs);
    }

    void sized(std::string_view bytes) {
        u29(bytes.size() << 1 | 1);
        mOut += bytes;
    }

    void text(std::string_view characters) {
        // The empty text never takes a number. The reader does not enter it in its table either,
        // so numbering it would shift every later reference.
        if (characters.empty()) return sized(characters);
        const auto [entry, isNew] = mTexts.try_emplace(std::string(characters), mTexts.size());
        if (isNew) return sized(characters);
        u29(entry->second << 1);
    }

    void member(std::string_view key, const Value& content, int depth) {
        // The empty key ends the members, so it cannot be one.
        if (key.empty() || content.isAbsent()) return;
        count(key.size());
        text(key);
        value(content, depth);
    }

    void array(const Value& list, int depth) {
        const auto length = static_cast<std::size_t>(list.size());
        mark(Amf3::array);
        u29(length << 1 | 1);
        const std::vector<std::string> keys = list.keys();
        // The first `length` keys are taken to be the positions, whose values follow after the
        // empty key, so only the keys beyond them are written by name.
        for (std::size_t i = length; i < keys.size(); ++i) member(keys[i], list[keys[i]], depth);
        text("");
        for (std::size_t i = 0; i < length; ++i) value(list[i], depth);
    }

    void object(const Value& record, int depth) {
        mark(Amf3::object);
        if (std::exchange(mWroteTraits, true)) {
            mOut += kFirstTraitsAgain;
        } else {
            mOut += kAnonymousDynamicTraits;
            text("");
        }
        for (const auto& [key, content] : record.members()) member(key, content, depth);
        text("");
    }

    std::string& mOut;
    std::unordered_map<std::string, std::size_t> mTexts;
    bool mWroteTraits = false;
    std::size_t mLargest;
    std::size_t mCounted = 0;
};

/// Gateways expect a call's arguments as an AMF0 array; everything else goes straight to AMF3.
std::string encodeBody(const Value& body) {
    std::string out;
    Amf3Writer writer(out);
    if (body.isArray()) {
        out += static_cast<char>(Amf0::array);
        putBigEndian(out, static_cast<std::uint64_t>(body.size()), 4);
    }
    for (const Value& value : body.isArray() ? body.elements() : std::vector{body}) {
        out += static_cast<char>(Amf0::switchToAmf3);
        // One writer serves all the arguments, so a later one may refer to texts and traits of an
        // earlier one, and the size limit covers them together. Depth starts at 1 for the array
        // around them.
        writer.value(value, 1);
    }
    return out;
}

}  // namespace

std::string encode(const Value& value, std::size_t largest) {
    std::string out;
    Amf3Writer(out, largest).value(value);
    return out;
}

std::string encodePacket(const std::vector<Message>& messages) {
    constexpr int kVersion = 3;
    constexpr int kHeaderCount = 0;
    std::string out;
    putBigEndian(out, kVersion, 2);
    putBigEndian(out, kHeaderCount, 2);
    putBigEndian(out, messages.size(), 2);
    for (const Message& message : messages) {
        putShortText(out, message.target);
        putShortText(out, message.response);
        // The body is built apart because its length stands in front of it.
        const std::string body = encodeBody(message.body);
        putBigEndian(out, body.size(), 4);
        out += body;
    }
    return out;
}

}  // namespace Amf
