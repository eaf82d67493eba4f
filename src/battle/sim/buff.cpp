#include "battle/sim/buff.h"

#include <algorithm>

std::string_view buffName(BuffKind kind) {
    static constexpr std::array<std::string_view, kBuffKinds> kNames{
        "stun",   "silence", "weak",  "sunder", "poison", "burn",   "evil",   "shield",
        "strong", "taunt",   "bless", "steel",  "hitup",  "fleeup", "critup", "toughup",
        "purify", "summon",  "pull",  "push",   "asuck",  "back",   "avenge"};
    return kNames[static_cast<std::size_t>(kind)];
}

bool Buffs::hasAny(bool (*isOfGroup)(BuffKind)) const {
    return std::ranges::any_of(mHeld, [&](const std::optional<Buff>& buff) { return buff && isOfGroup(buff->type); });
}
