#include "game/module/bond_texts.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"
#include "game/global/palettes.h"
#include "game/module/skill_texts.h"

namespace BondTexts {

namespace {

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kStarredHero{20205};
constexpr MessageId kHeroesGiveStat{90432};
constexpr MessageId kPiecesGiveStat{90433};
constexpr MessageId kHeroesGiveSkill{90434};
constexpr MessageId kPiecesGiveSkill{90435};
constexpr MessageId kSkill{20091};
constexpr MessageId kLeaderSkill{20105};
constexpr MessageId kNoBonds{25045};

constexpr char kSeparator[] = "、";

/// Every hero has a template of one of the two highest stars.
std::string nameAtAnyStar(const std::string& codeKey) {
    return $mConfig_avatar[codeKey + "_5"].orElse($mConfig_avatar[codeKey + "_6"])["name"].text();
}

std::string membersOf(const DestinyBond& bond) {
    std::string text;
    for (const std::string& member : bond.members) {
        const std::string star = field(member, "_", 2);
        if (bond.isHeroBond() && !star.empty()) {
            text += getLanguageStr(kStarredHero, star, $mConfig_avatar[member]["name"]);
            continue;
        }
        text += bond.isHeroBond() ? nameAtAnyStar(member) : $mConfig_equip[member]["name"].text();
        if (&member != &bond.members.back()) text += kSeparator;
    }
    return text;
}

}  // namespace

std::string describe(const DestinyBond& bond, std::string_view heading) {
    if (bond.givesSkill()) {
        return getLanguageStr(bond.isHeroBond() ? kHeroesGiveSkill : kPiecesGiveSkill, heading, membersOf(bond),
                              getLanguageStr(bond.kind == 0 ? kSkill : kLeaderSkill),
                              $mConfig_skill[bond.value]["name"]);
    }
    const std::optional<Stat> stat = statOfKey(bond.attribute);
    const std::string amount = bond.kind == 0 ? GameMapTools::toPercentage(bond.value.number()) : bond.value.text();
    return getLanguageStr(bond.isHeroBond() ? kHeroesGiveStat : kPiecesGiveStat, heading, membersOf(bond),
                          concat(stat ? statName(*stat) : "", '+', amount));
}

std::vector<std::string> htmlArr(const Destiny& destiny, bool allGrey) {
    using GlobalTextStyle::COLOR_destiny_false;
    using GlobalTextStyle::COLOR_destiny_true;
    if (destiny.arr.empty()) return {Tools::formatLineX(getLanguageStr(kNoBonds), COLOR_destiny_true, 20)};

    std::vector<std::string> lines;
    for (const DestinyBond& bond : destiny.arr) {
        lines.push_back(Tools::formatLineX(describe(bond, getLanguageStr(bond.nameId)),
                                           bond.isOK && !allGrey ? COLOR_destiny_true : COLOR_destiny_false, 35));
    }
    return lines;
}

}  // namespace BondTexts
