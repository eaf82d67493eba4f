/*
 * Gives the buff kinds their names and tells whether a held one belongs to a group.
 */
#include "battle/sim/buff.h"

std::string_view buffName(BuffKind kind) {
    // Indexed by the kind's number, so the order must match `BuffKind`.
    static constexpr std::array<std::string_view, kBuffKinds> kNames{
        "stun",   "silence", "weak",  "sunder", "poison", "burn",   "evil",   "shield",
        "strong", "taunt",   "bless", "steel",  "hitup",  "fleeup", "critup", "toughup",
        "purify", "summon",  "pull",  "push",   "asuck",  "back",   "avenge"};
    return kNames[static_cast<std::size_t>(kind)];
}

bool Buffs::hasAny(bool (*isOfGroup)(BuffKind)) const {
    // Each step clears the lowest bit: 0b1010 tests kind 1, then 3.
    for (std::uint32_t left = mHeldKinds; left != 0; left &= left - 1) {
        if (isOfGroup(static_cast<BuffKind>(std::countr_zero(left)))) return true;
    }
    return false;
}
