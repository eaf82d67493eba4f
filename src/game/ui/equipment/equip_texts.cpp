/*
 * Turns a piece of equipment into the names, numbers and colours that rows and cards print.
 * Numbers come from the piece's getters, and names are looked up by message id at each call, so
 * nothing is cached here. The secondary attributes have one source, `allSecondaries`: one function
 * filters it for what the piece carries, another adds up the rest. Colours are picked from small
 * tables by halo level or alchemy tier, with a fallback outside their range.
 */
#include "game/ui/equipment/equip_texts.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/module/skill_texts.h"
#include "rules/workshop.h"

using GlobalLanguageStr::getLanguageStr;

namespace EquipTexts {

namespace {

constexpr MessageId kHealth{20283}, kAttack{20284}, kArmour{20285}, kWard{20286}, kRange{20287}, kSpeed{20288};
constexpr MessageId kHit{30021}, kFlee{30022}, kCrit{30023}, kTough{30024};
constexpr MessageId kPotential{20273}, kUncarried{20321}, kLevel{20079}, kStep{90703};

// Pairs rather than an array, since the codes have gaps: 2 has no entry, so `kindName(2)` is
// empty.
constexpr std::pair<int, MessageId> kKindNames[] = {{1, 20263}, {3, 20264}, {4, 20265}, {5, 20266}, {6, 90410}};

constexpr std::array<Color, 3> kStepOnParchment{0x6B0C87, 0xE9E904, 0xD23939};
constexpr std::array<Color, 3> kStepOnDark{0xB842FF, 0xFFCC66, 0xD23939};

}  // namespace

std::string Attribute::line() const {
    return concat(name, " ", value);
}

std::vector<Attribute> mainAttributes(const Equip& piece, int level) {
    // This order is the order on screen. Range and speed take no level.
    const std::pair<MessageId, int> all[] = {{kHealth, piece.getHpMax(level)}, {kAttack, piece.getDamage(level)},
                                             {kArmour, piece.getDePh(level)},  {kWard, piece.getDeMa(level)},
                                             {kRange, piece.getRange()},       {kSpeed, piece.getSpeed()}};
    std::vector<Attribute> attributes;
    for (const auto& [name, value] : all) {
        if (value > 0) attributes.push_back({getLanguageStr(name), value});
    }
    return attributes;
}

std::array<Secondary, 4> allSecondaries(const Equip& piece, int level) {
    return {{{{getLanguageStr(kHit), piece.getHit(level)}, "hit", piece.hasHit()},
             {{getLanguageStr(kFlee), piece.getFlee(level)}, "flee", piece.hasFlee()},
             {{getLanguageStr(kCrit), piece.getCrit(level)}, "crit", piece.hasCrit()},
             {{getLanguageStr(kTough), piece.getTough(level)}, "tough", piece.hasTough()}}};
}

std::vector<Attribute> secondaryAttributes(const Equip& piece, int level) {
    std::vector<Attribute> attributes;
    for (const Secondary& secondary : allSecondaries(piece, level)) {
        // The copy keeps only the name and the value; `key` and `isCarried` are cut off.
        if (secondary.isCarried && secondary.value > 0) attributes.push_back(secondary);
    }
    return attributes;
}

Attribute potential(const Equip& piece, int level) {
    return {getLanguageStr(kPotential), piece.getPoteNow(level)};
}

// Takes no level, so it sums the values at the piece's own level.
Attribute uncarriedSum(const Equip& piece) {
    Attribute sum{getLanguageStr(kUncarried), 0};
    for (const Secondary& secondary : allSecondaries(piece)) {
        if (!secondary.isCarried) sum.value += secondary.value;
    }
    return sum;
}

std::string magicAdds(int kind) {
    return getLanguageStr(kind % 2 == 0 ? kHealth : kAttack);
}

Color haloColor(const Equip& piece, Color withoutHalo) {
    // Halo levels count from 1 and the table from 0: level 1 takes entry 0. Level 0, or one past
    // the table, gives `withoutHalo`.
    const bool hasColor = piece.haloLv > 0 && piece.haloLv <= std::ssize(Equip::haloColor);
    return hasColor ? Equip::haloColor[piece.haloLv - 1] : withoutHalo;
}

std::string kindName(int type) {
    for (const auto& [kind, name] : kKindNames) {
        if (kind == type) return getLanguageStr(name);
    }
    return {};
}

std::string levelLine(const Equip& piece) {
    return getLanguageStr(kLevel, piece.shownLevel());
}

std::string skillInfo(const Equip& piece) {
    const std::optional<SkillSet> skill = piece.isBook() ? piece.getBookSkill() : std::nullopt;
    return skill ? SkillTexts::getInfo(*skill) : "";
}

std::string stepMarker(const Equip& piece) {
    // Only a negative step means no marker; step 0 still gives a text.
    return piece.getStep() < 0 ? "" : getLanguageStr(kStep, piece.getStep());
}

int alchemyTier(const Equip& piece) {
    // Negative for a piece below the first star, so callers must check before using it as an
    // index.
    return piece.getStar() - Rules::AlchemyConfig(GlobalData::tables()).firstStar();
}

Color stepColor(const Equip& piece, Ground ground) {
    const auto& colors = ground == Ground::parchment ? kStepOnParchment : kStepOnDark;
    const int tier = alchemyTier(piece);
    // With a first star of 5, a piece of 6 stars has tier 1 and takes the second colour; tiers
    // below 0 or above 2 give 0.
    return tier >= 0 && tier < std::ssize(colors) ? colors[tier] : 0;
}

}  // namespace EquipTexts
