#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/global/message_id.h"

/// Texts by id, from the server's message table or else from the small table built into the client.
///
///     GlobalLanguageStr::getLanguageStr(kWonAgainst, GlobalLanguageStr::escaped(rival["name"]), points)
///
/// "@0", "@1"… take the arguments. An object fills "@" and each field's name, a list fills the positions from its own
/// elements, and a flag or nothing fills none. What is put in is never searched for placeholders again.
namespace GlobalLanguageStr {

/// A message's number or name, however the caller holds it.
struct Key {
    Key(MessageId id) : Key(id.number) {}
    Key(int number) : name(std::to_string(number)) {}
    Key(const char* text) : name(text) {}
    Key(std::string text) : name(std::move(text)) {}
    Key(const Value& id) : name(id.text()) {}

    std::string name;
};

bool hasText(const Key& id);
/// Whether the client's own table holds the text, which then needs none from the server.
bool hasBuiltInText(const Key& id);

/// The text with its placeholders unfilled. Once the server's table is in, an id without a text is a logged fault.
std::string textOf(const Key& id);

std::string replaceStrArr(std::string_view text, const Value& arguments);
std::string replaceStrObj(std::string_view text, const Value& fields);

std::string getLanguageStr(const Key& id, const auto&... arguments) {
    return replaceStrArr(textOf(id), Value::array({Value(arguments)...}));
}

/// For an id that may have no text: then the fallback, unfilled.
std::string getStr(const Key& id, std::string_view fallback = {}, const auto&... arguments) {
    const std::string text = hasText(id) ? getLanguageStr(id, arguments...) : "";
    return text.empty() ? std::string(fallback) : text;
}

/// `textOf` for an id that a reply or a table gives: a finite number names a message, whose text must exist; anything
/// else, as a spoilt reply may give (a figure of no number among them), reads as none.
std::string replyTextOf(const Value& id);

/// `getLanguageStr` for an id that a reply or a table gives, read as `replyTextOf` reads it.
std::string getReplyStr(const Value& id, const auto&... arguments) {
    return replaceStrArr(replyTextOf(id), Value::array({Value(arguments)...}));
}

/// Wraps an argument that a player wrote, such as a name, when the result will be read as markup. For an object or a
/// list it gives a copy with every text escaped.
Value escaped(const Value& argument);

}  // namespace GlobalLanguageStr
