#include "rules/ids.h"

#include <algorithm>

#include "core/strings.h"

namespace Rules {

std::string templateOf(std::string_view key) {
    return std::string(key.substr(0, key.find('|')));
}

HeroIdParts readHeroId(std::string_view id, std::string& buffer) {
    // Most ids are a template's alone: letters, digits and "_", all between the marks, which lie below "0" ("-", ".")
    // or above "z" ("|"). A fight reads one for every hero that it builds.
    if (std::ranges::none_of(id, [](char c) { return c < '0' || c > 'z'; })) return {id, {}};
    if (const auto mark = id.find('.'); mark != std::string_view::npos) {
        buffer.assign(id).erase(mark, 1);
        id = buffer;
    }
    const auto serial = id.find('|');
    if (serial != std::string_view::npos) return {id.substr(0, serial), id};
    return {id.substr(0, id.find('-')), {}};
}

std::string heroTemplateOf(std::string_view id) {
    std::string buffer;
    return std::string(readHeroId(id, buffer).templateId);
}

std::string instanceOf(std::string_view key) {
    return field(key, "|", 1);
}

int kindOf(std::string_view id) {
    return id.size() > 2 && id[2] >= '0' && id[2] <= '9' ? id[2] - '0' : 0;
}

int starOf(std::string_view id) {
    return cutToInt(parseLeadingInt(field(id, "_", 2)));
}

std::string withMoreStars(std::string_view key, int steps) {
    const std::string_view instance = key.substr(std::min(key.find('|'), key.size()));
    return concat("A_", field(key, "_", 1), "_", starOf(key) + steps, instance);
}

}  // namespace Rules
