/*
 * Turns JSON text into Value trees and back. Parsing first runs a quick recursive reader; when
 * that refuses the text, the whole of it goes from the start to the library's event parser, whose
 * handler builds the tree or throws. The two must agree on whatever the quick reader accepts,
 * including the turning of a one-member "$date" object into a date. Writing walks the tree
 * recursively and gives dates that same form, so that parsing recognises them again.
 */
#include "core/json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "core/strings.h"

namespace {

// How many containers may be open at once, in both readers: the 200th is accepted, the 201st
// refused. This also bounds the recursion of the quick one.
constexpr std::size_t kDeepestNesting = 200;
constexpr const char* kDateKey = "$date";

/// Builds a `Value` straight from the parser's events.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;

    bool null() override { return put(nullptr); }
    bool boolean(bool flag) override { return put(flag); }
    bool number_integer(number_integer_t number) override { return put(number); }
    bool number_unsigned(number_unsigned_t number) override { return put(number); }
    bool number_float(number_float_t number, const string_t&) override { return put(number); }
    bool string(string_t& text) override { return put(text); }
    // JSON text has no binary values; the event belongs to the library's binary formats.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // The name arrives before its value and is kept in the level, since a whole nested container
    // may be read before the value can be set.
    bool key(string_t& name) override {
        mOpen.back().key = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Throwing ends the parse at once, which is why the caller need not look at what sax_parse
        // returns.
        throw Json::Error(error.what());
    }

private:
    struct Level {
        Value container;
        std::string key;
    };

    // Places a finished value: as the result when no container is open, else at the end of the
    // innermost array or under the innermost object's latest key.
    bool put(Value value) {
        if (mOpen.empty()) {
            result = std::move(value);
        } else if (const Level& level = mOpen.back(); level.container.isArray()) {
            level.container.push(std::move(value));
        } else {
            level.container.set(level.key, std::move(value));
        }
        return true;
    }

    bool open(Value container) {
        if (mOpen.size() == kDeepestNesting) throw Json::Error("nested too deeply");
        mOpen.push_back({std::move(container)});
        return true;
    }

    bool close() {
        // The level is popped before the container is put, so that it lands in its parent, or
        // becomes the result if it was the outermost.
        const Value done = std::move(mOpen.back().container);
        mOpen.pop_back();
        // {"$date": 5} becomes a date; with a second member, or a text in place of the 5, it stays
        // an object.
        const bool isDate = done.size() == 1 && done[kDateKey].isNumber();
        return put(isDate ? Value::date(done[kDateKey].number()) : done);
    }

    std::vector<Level> mOpen;
};

/// Reads the JSON that servers and the game's own writer give, straight into values, several times faster than the
/// general parser's events. What it cannot be sure to read as that parser does (comments, `\u` escapes, numbers out
/// of a double's range, damage of any kind) it leaves whole to that parser, which also says where damage lies.
class PlainReader {
public:
    // A reader serves for one text: a refusal leaves its position and its stacks as they were at
    // that moment.
    explicit PlainReader(std::string_view text) : mAt(text.data()), mEnd(text.data() + text.size()) {}

    std::optional<Value> read() {
        Value result;
        skipSpace();
        if (!value(result, 0)) return std::nullopt;
        skipSpace();
        // Anything left over is a refusal: in "01" the number ends after the 0, and the 1 is found
        // here.
        if (mAt != mEnd) return std::nullopt;
        return result;
    }

private:
    bool value(Value& out, std::size_t depth) {
        if (mAt == mEnd) return false;
        switch (*mAt) {
            // The depth counts the containers already open, so at 200 this fails before recursing.
            // The event parser then meets the same limit and throws the error.
            case '{': return depth < kDeepestNesting && object(out, depth + 1);
            case '[': return depth < kDeepestNesting && array(out, depth + 1);
            case '"': {
                std::string_view characters;
                if (!text(characters)) return false;
                out = Value(characters);
                return true;
            }
            case 't': return word("true", out, true);
            case 'f': return word("false", out, false);
            case 'n': return word("null", out, nullptr);
            // Characters that begin no value come here too and fail for want of a digit, as the
            // closing bracket of "[1,]" does.
            default: return number(out);
        }
    }

    bool object(Value& out, std::size_t depth) {
        ++mAt;
        // All open objects share one stack of members, each owning those from its own start. In
        // {"a":1,"b":{"c":2}} the inner object starts at 1, takes c and cuts the stack back to 1,
        // after which b is added there; the outer object then takes both a and b.
        const std::size_t first = mMembers.size();
        skipSpace();
        if (mAt != mEnd && *mAt == '}') {
            ++mAt;
        } else {
            for (;;) {
                std::string_view name;
                if (mAt == mEnd || *mAt != '"' || !text(name)) return false;
                // The view may point into mUnescaped, which an escape in the member's value would
                // overwrite, so the name is used before that value is read.
                Value::Name kept(name);
                skipSpace();
                if (mAt == mEnd || *mAt++ != ':') return false;
                skipSpace();
                Value member;
                if (!value(member, depth)) return false;
                mMembers.emplace_back(std::move(kept), std::move(member));
                skipSpace();
                if (mAt == mEnd) return false;
                const char next = *mAt++;
                if (next == '}') break;
                if (next != ',') return false;
                skipSpace();
            }
        }
        // The span is made only now, because members added meanwhile may have moved the vector's
        // storage.
        Value done = Value::objectTaking(std::span(mMembers).subspan(first), mReplaced);
        mMembers.erase(mMembers.begin() + static_cast<std::ptrdiff_t>(first), mMembers.end());
        const bool isDate = done.size() == 1 && done[kDateKey].isNumber();
        out = isDate ? Value::date(done[kDateKey].number()) : std::move(done);
        return true;
    }

    bool array(Value& out, std::size_t depth) {
        ++mAt;
        const std::size_t first = mElements.size();
        skipSpace();
        if (mAt != mEnd && *mAt == ']') {
            ++mAt;
        } else {
            for (;;) {
                // Read into a local and pushed once whole: arrays nested in it use the same stack
                // meanwhile and cut it back to where they began.
                Value element;
                if (!value(element, depth)) return false;
                mElements.push_back(std::move(element));
                skipSpace();
                if (mAt == mEnd) return false;
                const char next = *mAt++;
                if (next == ']') break;
                if (next != ',') return false;
                skipSpace();
            }
        }
        out = Value::arrayTaking(std::span(mElements).subspan(first));
        mElements.resize(first);
        return true;
    }

    /// A quoted text, its characters handed out where they lie in the input unless an escape had to be undone.
    bool text(std::string_view& out) {
        // Steps past the opening quote; from here on, begin marks the start of the run not yet
        // copied.
        const char* begin = ++mAt;
        bool escaped = false;
        while (mAt != mEnd) {
            const auto byte = static_cast<unsigned char>(*mAt);
            if (byte == '"') {
                if (escaped) {
                    mUnescaped.append(begin, mAt);
                    // This view holds only until the next text with an escape, which clears the
                    // buffer.
                    out = mUnescaped;
                } else {
                    out = {begin, static_cast<std::size_t>(mAt - begin)};
                }
                ++mAt;
                return true;
            }
            if (byte < 0x20) return false;
            if (byte == '\\') {
                // The first escape empties the buffer, and each one adds the plain run before it.
                // Of a\nb, the a goes in here, then the line break, and the b at the closing
                // quote.
                if (!std::exchange(escaped, true)) mUnescaped.clear();
                mUnescaped.append(begin, mAt);
                if (++mAt == mEnd) return false;
                const char plain = unescaped(*mAt++);
                if (plain == 0) return false;
                mUnescaped += plain;
                begin = mAt;
            } else if (byte < 0x80) {
                ++mAt;
            } else if (!wellFormed()) {
                return false;
            }
        }
        return false;
    }

    /// The character that a one-letter escape stands for; 0 for `\u` and for what is no escape.
    static char unescaped(char letter) {
        switch (letter) {
            case '"': return '"';
            case '\\': return '\\';
            case '/': return '/';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            default: return 0;
        }
    }

    /// Steps over one character of more than a byte, as UTF-8 allows it: no overlong forms, no surrogates, nothing
    /// past U+10FFFF.
    bool wellFormed() {
        const auto lead = static_cast<unsigned char>(*mAt);
        int following = 0;
        // Bounds of the second byte, narrowed for four leads: E0 80 and F0 80 would begin overlong
        // forms, ED A0 a surrogate, and F4 90 something past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A lead with 2 bytes following needs 3 in all, so 2 left are too few.
        if (mEnd - mAt <= following) return false;
        for (int index = 1; index <= following; ++index) {
            const auto byte = static_cast<unsigned char>(mAt[index]);
            if (byte < (index == 1 ? low : 0x80) || byte > (index == 1 ? high : 0xBF)) return false;
        }
        mAt += following + 1;
        return true;
    }

    bool number(Value& out) {
        const char* begin = mAt;
        if (mAt != mEnd && *mAt == '-') ++mAt;
        if (mAt != mEnd && *mAt == '0') {
            ++mAt;
        } else if (!digits()) {
            return false;
        }
        // Stays true only without a fraction or exponent: "-0" then gives plain 0, while "-0.0"
        // keeps its sign.
        bool whole = true;
        if (mAt != mEnd && *mAt == '.') {
            ++mAt;
            whole = false;
            if (!digits()) return false;
        }
        if (mAt != mEnd && (*mAt == 'e' || *mAt == 'E')) {
            ++mAt;
            whole = false;
            if (mAt != mEnd && (*mAt == '+' || *mAt == '-')) ++mAt;
            if (!digits()) return false;
        }
        double read = 0;
        const auto [stop, fault] = std::from_chars(begin, mAt, read);
        if (fault != std::errc() || stop != mAt) return false;
        // A whole number is read as an integer first, and an integer has no negative zero.
        out = whole && read == 0 ? 0.0 : read;
        return true;
    }

    bool digits() {
        const char* begin = mAt;
        while (mAt != mEnd && *mAt >= '0' && *mAt <= '9') ++mAt;
        return mAt != begin;
    }

    template <class Given>
    bool word(std::string_view spelling, Value& out, Given given) {
        // The length is compared first, so that the view never reaches past the end of the input.
        if (static_cast<std::size_t>(mEnd - mAt) < spelling.size() ||
            std::string_view(mAt, spelling.size()) != spelling)
            return false;
        mAt += spelling.size();
        out = Value(given);
        return true;
    }

    void skipSpace() {
        while (mAt != mEnd && (*mAt == ' ' || *mAt == '\n' || *mAt == '\r' || *mAt == '\t')) ++mAt;
    }

    const char* mAt;
    const char* mEnd;
    /// The members and elements of the containers being read, the innermost last, until each is whole and can be
    /// made with room for exactly them.
    std::vector<Value::Entry> mMembers;
    std::vector<Value> mElements;
    /// What names given twice replaced.
    std::vector<Value> mReplaced;
    std::string mUnescaped;
};

void writeText(std::string& out, std::string_view text) {
    // The library does the quoting and escaping; bytes that are not valid UTF-8 become the
    // replacement character instead of making dump throw.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write(std::string& out, const Value& value) {
    switch (value.kind()) {
        // An absent array element is written as null, so that those after it keep their positions;
        // an absent object member is left out altogether.
        case Value::Kind::absent:
        case Value::Kind::null: out += "null"; break;
        case Value::Kind::boolean: out += value.text(); break;
        // JSON has no spelling for infinity or NaN.
        case Value::Kind::number: out += std::isfinite(value.number()) ? value.text() : "null"; break;
        case Value::Kind::text:
        case Value::Kind::bytes: writeText(out, value.view()); break;
        case Value::Kind::date: write(out, Value::object({{kDateKey, value.number()}})); break;
        case Value::Kind::array:
            out += '[';
            for (const Value& element : value.elements()) {
                // No written element ends in an opening bracket, as even an empty array ends in a
                // closing one, so this last character shows that nothing has been written yet.
                if (out.back() != '[') out += ',';
                write(out, element);
            }
            out += ']';
            break;
        case Value::Kind::object:
            out += '{';
            for (const auto& [name, member] : value.members()) {
                if (member.isAbsent()) continue;
                // Judged by the output and not by position, because the members before this one
                // may all have been absent and skipped.
                if (out.back() != '{') out += ',';
                writeText(out, name);
                out += ':';
                write(out, member);
            }
            out += '}';
            break;
    }
}

}  // namespace

Value Json::parse(std::string_view text) {
    if (std::optional<Value> plain = PlainReader(text).read()) return std::move(*plain);
    // Nothing that the quick reader had built is used from here on. Comments in the text are
    // accepted on this path only.
    Builder builder;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    return builder.result;
}

Value Json::tryParse(std::string_view text) {
    // Only Error is turned into a default Value; running out of memory, for one, still reaches the
    // caller.
    try {
        return parse(text);
    } catch (const Error&) {
        return {};
    }
}

std::string Json::stringify(const Value& value) {
    std::string out;
    write(out, value);
    return out;
}
