#include "rules/ids.h"

#include <algorithm>

#include "core/strings.h"

namespace Rules {

std::string templateOf(std::string_view key) {
    return std::string(key.substr(0, key.find('|')));
}

std::string heroTemplateOf(std::string_view id) {
    std::string undotted(id);
    if (const auto mark = undotted.find('.'); mark != std::string::npos) undotted.erase(mark, 1);
    const auto serial = undotted.find('|');
    undotted.resize(std::min(serial != std::string::npos ? serial : undotted.find('-'), undotted.size()));
    return undotted;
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
