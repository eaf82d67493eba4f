/*
 * Turns message ids into texts and fills their placeholders. An id is looked up in the server's
 * table and then in the built-in one; arguments are gathered into a map of names to strings, and
 * one pass over the text puts them in. The reply functions add a check on ids that come from data,
 * and escaping is a separate step that the caller applies to arguments beforehand.
 */
#include "game/global/language.h"

#include <cmath>
#include <map>

#include "core/clock.h"
#include "core/log.h"
#include "core/xml.h"
#include "game/global/config_tables.h"
#include "game/global/embedded_files.h"

namespace GlobalLanguageStr {
namespace {

/// Placeholder names, without the "@", and what they stand for. The first argument to name one keeps it.
using Fillings = std::map<std::string, std::string>;

// Parsed once, on first use, and kept. The first two characters of an element's name are dropped,
// so "id90022" is stored under "90022".
const Value& builtInTexts() {
    static const Value texts = [] {
        constexpr std::string_view kIdPrefix = "id";
        constexpr std::string_view kTextIsContent = "CHILD2010";
        const Value table = Value::object();
        for (const XmlNode& entry : XmlNode::parse(EmbeddedFiles::language).children) {
            const std::string text = entry.attribute("str");
            // This marker in "str" means that the text is the element's content instead.
            table.set(entry.name.substr(kIdPrefix.size()), text == kTextIsContent ? entry.text : text);
        }
        return table;
    }();
    return texts;
}

Value lookUp(const Key& id) {
    const Value fromServer = GlobalData::$mConfig_msg[id.name];
    // A server entry that is not text counts as missing and falls through to the built-in table.
    return fromServer.isText() ? fromServer : builtInTexts()[id.name];
}

// Dates become year-month-day in UTC, whatever the device's time zone; other values use their
// plain text.
std::string fieldText(const Value& field) {
    if (!field.isDate()) return field.text();
    const CivilTime day = CivilTime::utc(field.number());
    return concat(day.year, '-', padLeft(concat(day.month), 2), '-', padLeft(concat(day.day), 2));
}

void addFields(Fillings& fillings, const Value& fields) {
    for (const auto& [name, field] : fields.members()) {
        // An empty name would match after any "@" and swallow placeholders that should stay.
        if (!name.empty()) fillings.try_emplace(name, fieldText(field));
    }
}

// Filled text goes to `result` and is not scanned again. With "1" as "a" and "10" as "b", "@10 @1"
// gives "b a"; without "10" it gives "a0 a".
std::string fill(std::string_view text, const Fillings& fillings) {
    std::string result;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@')) {
        result += text.substr(0, at);
        text.remove_prefix(at + 1);
        // Backwards, a name comes before the shorter names that it begins with.
        const auto match = std::find_if(fillings.rbegin(), fillings.rend(),
                                        [text](const auto& filling) { return text.starts_with(filling.first); });
        if (match == fillings.rend()) {
            // No name fits, so the "@" stays and the characters after it are copied as ordinary
            // text.
            result += '@';
        } else {
            result += match->second;
            text.remove_prefix(match->first.size());
        }
    }
    return result += text;
}

}  // namespace

bool hasText(const Key& id) {
    return lookUp(id).isText();
}

bool hasBuiltInText(const Key& id) {
    return builtInTexts()[id.name].isText();
}

std::string textOf(const Key& id) {
    const Value text = lookUp(id);
    // Silent until the server's table exists, since texts may be asked for before it arrives.
    if (text.isAbsent() && !id.name.empty() && GlobalData::$mConfig_msg.exists()) Log::fault("missing text ", id.name);
    return text.text();
}

std::string replyTextOf(const Value& id) {
    // A finite number passes even without a text, so that `textOf` can log it. A string that names
    // no message gives "" without a log entry.
    const bool names = (id.isNumber() && std::isfinite(id.number())) || hasText(id);
    return names ? textOf(id) : std::string();
}

std::string replaceStrArr(std::string_view text, const Value& arguments) {
    Fillings fillings;
    for (int position = 0; position < arguments.size(); ++position) {
        const Value argument = arguments[position];
        // Positions count all arguments, objects included: for "@name has @1", the arguments
        // {name: "Kim"} and 5 give "Kim has 5".
        if (argument.isText() || argument.isNumber()) {
            fillings.try_emplace(concat(position), argument.text());
        } else {
            addFields(fillings, argument);
        }
    }
    return fill(text, fillings);
}

std::string replaceStrObj(std::string_view text, const Value& fields) {
    Fillings fillings;
    addFields(fillings, fields);
    return fill(text, fillings);
}

Value escaped(const Value& argument) {
    if (argument.isText()) return escapeMarkup(argument.view());
    if (!argument.identity()) return argument;
    // Each level is copied before its fields are replaced, so the caller's value keeps its
    // unescaped texts.
    const Value copy = argument.shallowCopy();
    for (const auto& [name, field] : argument.members()) copy.set(name, escaped(field));
    return copy;
}

}  // namespace GlobalLanguageStr
