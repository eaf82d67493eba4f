#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/controls/list.h"

/// What the kind of a control, or where it stands, tells a player without a plan about what tapping it does.
namespace MonkeyKinds {

inline bool inARow(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->parent()) {
        if (dynamic_cast<const ListRow*>(at)) return true;
    }
    return false;
}

/// Whether a control of this kind, or an act on no control, leaves a pop-up without what it was opened for.
inline bool leavesWithoutDoing(const std::string& kind) {
    if (kind.empty()) return true;
    std::string name = kind.substr(kind.rfind('/') + 1);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("close") != std::string::npos || name.find("back") != std::string::npos ||
           name.find("cancel") != std::string::npos;
}

/// Whether a control of this kind takes back what was done at its place, as a squad editor's reset empties its squads:
/// a player who goes on with the next step presses something else.
inline bool undoes(const std::string& kind) {
    if (leavesWithoutDoing(kind)) return true;
    std::string name = kind.substr(kind.rfind('/') + 1);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("reset") != std::string::npos || name.find("clear") != std::string::npos;
}

/// Whether a control of this kind says by the last word of its name that it confirms what its place shows, as a squad
/// editor's "save" or a line-up's "btn_name_sure" does, or keeps it as it was; a box of a "keep_level" does not.
inline bool confirms(const std::string& kind) {
    std::string name = kind;
    if (name.ends_with("/glowing")) name.resize(name.size() - std::string_view("/glowing").size());
    name = name.substr(name.rfind('/') + 1);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string_view word : {"_btn", "btn"}) {
        if (name.ends_with(word) && name.size() > word.size()) name.resize(name.size() - word.size());
    }
    const std::string last = name.substr(name.rfind('_') + 1);
    return last == "save" || last == "sure" || last == "confirm" || last == "keep" || last == "ok";
}

}  // namespace MonkeyKinds
