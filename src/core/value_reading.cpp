// What a value reads as: its truth, its number and its text, and whether it equals another, deeply or loosely.

#include "core/value.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/strings.h"
#include "core/value_storage.h"

// Each reading switches on the kind, and the coarser ones build on the finer: integers are cut
// from numbers, an array's number comes from its text, and both equalities try sameAs before
// anything costlier. Truth looks only at a text's length, so "0" is true, and a date is true even
// at 0.
bool Value::truthy() const {
    switch (mKind) {
        case Kind::absent:
        case Kind::null: return false;
        case Kind::boolean:
        case Kind::number: return mNumber != 0 && !std::isnan(mNumber);
        case Kind::text: return !view().empty();
        default: return true;
    }
}

double Value::number() const {
    switch (mKind) {
        case Kind::null: return 0;
        case Kind::boolean:
        case Kind::number:
        case Kind::date: return mNumber;
        case Kind::text: return textToNumber(view());
        // An array of one element reads as that element's text does, so [7] gives 7; with two or
        // more it is not a number, and no text is joined.
        case Kind::array: return size() <= 1 ? textToNumber(text()) : kNaN;
        default: return kNaN;
    }
}

int Value::integer() const {
    return cutToInt(number());
}

// A value that is already a number takes the fallback too, as do null and blank text.
double Value::numberOfOtherKindOr(double fallback) const {
    double held = kNaN;
    switch (mKind) {
        case Kind::boolean:
        case Kind::date: held = mNumber; break;
        case Kind::text:
            if (!trim(view()).empty()) held = textToNumber(view());
            break;
        default: break;
    }
    return std::isnan(held) ? fallback : held;
}

int Value::integerOr(int fallback) const {
    // NaN marks a missing number here, so a held NaN also gives the fallback.
    const double held = numberOr(kNaN);
    return std::isnan(held) ? fallback : cutToInt(held);
}

std::string Value::text() const {
    switch (mKind) {
        case Kind::absent:
        case Kind::null: return {};
        case Kind::boolean: return concat(truthy());
        case Kind::number:
        case Kind::date: return numberToText(mNumber);
        case Kind::text:
        case Kind::bytes: return std::string(view());
        case Kind::object: return "[object]";
        case Kind::array: break;
    }
    std::vector<std::string> texts;
    const ValueStorage::Elements& elements = table()->elements;
    // Nested arrays flatten and null leaves a gap: [1,[2,null]] reads "1,2,".
    for (std::size_t i = 0; i < elements.size(); ++i) texts.push_back(elements[i].text());
    return join(texts, ",");
}

bool Value::looseEquals(const Value& other) const {
    // Null and absent equal each other and nothing else.
    if (!exists() || !other.exists()) return exists() == other.exists();
    if (mKind == other.mKind || (table() && other.table())) return sameAs(other);
    if ((table() && other.isText()) || (isText() && other.table())) return text() == other.text();
    return number() == other.number();
}

bool Value::sameAs(const Value& other) const {
    if (mKind != other.mKind) return false;
    // Tables are the same only when they share one heap part; texts and bytes compare by content.
    if (table()) return mHeap == other.mHeap;
    return holdsHeap() ? view() == other.view() : !exists() || mNumber == other.mNumber;
}

bool Value::operator==(const Value& other) const {
    if (sameAs(other)) return true;
    if (mKind != other.mKind || !table()) return false;
    if (isArray() && !(table()->elements == other.table()->elements)) return false;
    const std::span<const Entry> mine = namedMembers();
    if (mine.size() != other.namedMembers().size()) return false;
    // This may be null for an array without named members, but then the sizes matched at zero and
    // the lambda never runs.
    Table* theirs = other.table()->members();
    // Names are unique within a table, so equal counts and every name found mean the same set,
    // whatever the order.
    return std::ranges::all_of(mine, [theirs](const Entry& member) {
        const Value* counterpart = theirs->find(member.first);
        return counterpart && *counterpart == member.second;
    });
}
