/*
 * Puts bonds into sentences of coloured markup. The public functions choose the bonds: those of
 * one hero, those of teammates that name a hero, or those that begin with a piece of equipment.
 * The words for members and effect then come from `membersOf` and `withEffect`, and
 * `Tools::formatLineX` adds colour and size. When nothing matches, the list holds a single line
 * that says so, so callers never get an empty one.
 */
#include "game/module/bond_texts.h"

#include <algorithm>
#include <set>

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/module/skill_texts.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace BondTexts {

namespace {

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::COLOR_destiny_false;
using GlobalTextStyle::COLOR_destiny_true;

constexpr MessageId kStarredHero{20205};
constexpr MessageId kHeroesGiveStat{90432};
constexpr MessageId kPiecesGiveStat{90433};
constexpr MessageId kHeroesGiveSkill{90434};
constexpr MessageId kPiecesGiveSkill{90435};
constexpr MessageId kPieceGivesStat{90446};
constexpr MessageId kPieceGivesSkill{90447};
constexpr MessageId kNobodysPartner{90512};
constexpr MessageId kSkill{20091};
constexpr MessageId kLeaderSkill{20105};
constexpr MessageId kNoBonds{25045};

// Every box that shows a bond wraps it at its own width; a break of ours as well would come before the box's edge.
constexpr int kBoxWraps = 1000;
/// A line never breaks between a stat and its amount.
constexpr char kBeforeAmount[] = "\u00A0+";

/// Every hero has a template of one of the two highest stars.
std::string nameAtAnyStar(const std::string& codeKey) {
    // Tries the template of star 5 first and falls back on star 6, since a code key carries no
    // star of its own.
    return $mConfig_avatar[codeKey + "_5"].orElse($mConfig_avatar[codeKey + "_6"])["name"].text();
}

bool isStarred(const std::string& member) {
    // A third part after the second "_" is the star: a member of the form "X_12_5" has one, "X_12"
    // has none.
    return !field(member, "_", 2).empty();
}

/// By a code key, or with its stars by a template's id.
std::string heroName(const std::string& member) {
    if (!isStarred(member)) return nameAtAnyStar(member);
    return getLanguageStr(kStarredHero, Rules::starOf(member), $mConfig_avatar[member]["name"]);
}

std::string templateName(std::string_view heroKey) {
    return $mConfig_avatar[Rules::templateOf(heroKey)]["name"].text();
}

std::string membersOf(const DestinyBond& bond) {
    std::string text;
    for (const std::string& member : bond.members) {
        text += bond.isHeroBond() ? heroName(member) : $mConfig_equip[member]["name"].text();
        // The last member is told by its address, not its value, so a name that occurs twice still
        // gets its separator; the loop must therefore go by reference. A starred hero has no
        // separator after it.
        if (&member != &bond.members.back() && !(bond.isHeroBond() && isStarred(member)))
            text += MainConfig::$isEnglish ? ", " : "、";
    }
    return text;
}

/// Fills a message with the words given and then with the bond's effect, which for a skill is two arguments.
std::string withEffect(const DestinyBond& bond, MessageId ofStat, MessageId ofSkill, const auto&... words) {
    // `kind` is read twice: for a skill, 0 means a plain one and anything else a leader skill; for
    // a stat, 0 means that the value is a share, shown as a percentage, and anything else a fixed
    // amount.
    if (bond.givesSkill()) {
        return getLanguageStr(ofSkill, words..., getLanguageStr(bond.kind == 0 ? kSkill : kLeaderSkill),
                              $mConfig_skill[bond.value]["name"]);
    }
    // An attribute that matches no stat leaves the name empty, and the amount is still shown.
    const std::optional<Stat> stat = statOfKey(bond.attribute);
    const std::string amount = bond.kind == 0 ? GameMapTools::toPercentage(bond.value.number()) : bond.value.text();
    return getLanguageStr(ofStat, words...,
                          concat(stat ? statName(*stat) : "", MainConfig::$isEnglish ? kBeforeAmount : "", amount));
}

// The order of the table's rows decides: later rows that match as well are not looked at.
std::optional<DestinyBond> firstBond(const Value& rows, const auto& matches) {
    for (const Value& row : rows.elements()) {
        if (DestinyBond bond(row); matches(bond.members)) return bond;
    }
    return {};
}

}  // namespace

std::string describe(const DestinyBond& bond, std::string_view heading) {
    // Both pairs of messages take the heading first and the members second, before the effect.
    return bond.isHeroBond() ? withEffect(bond, kHeroesGiveStat, kHeroesGiveSkill, heading, membersOf(bond))
                             : withEffect(bond, kPiecesGiveStat, kPiecesGiveSkill, heading, membersOf(bond));
}

std::vector<std::string> htmlArr(const Destiny& destiny, bool allGrey, double size) {
    if (destiny.arr.empty()) return {Tools::formatLineX(getLanguageStr(kNoBonds), COLOR_destiny_true, 20, size)};

    std::vector<std::string> lines;
    for (const DestinyBond& bond : destiny.arr) {
        // The bright colour needs a bond that is met and a caller that did not ask for grey.
        lines.push_back(Tools::formatLineX(describe(bond, getLanguageStr(bond.nameId)),
                                           bond.isOK && !allGrey ? COLOR_destiny_true : COLOR_destiny_false, kBoxWraps,
                                           size));
    }
    return lines;
}

std::vector<std::string> getDestinyByDN(std::string_view heroKey) {
    const auto namesHero = [&](const std::vector<std::string>& members) {
        // A bond may name a hero with its stars or by code alone, so both forms are looked for.
        return std::ranges::count(members, Rules::templateOf(heroKey)) ||
               std::ranges::count(members, destinyKey(heroKey));
    };
    std::vector<std::string> lines;
    std::set<std::string> told;
    for (const Value& member : $userData()[PlayerRecord::team][0].elements()) {
        const std::string code = destinyKey(member.text());
        // Skips empty places, and teammates whose code has been seen: two copies of one hero share
        // their bonds and would give the same line twice.
        if (!member || !told.insert(code).second) continue;
        if (const auto bond = firstBond($mConfig_destiny[code], namesHero)) {
            // The bond belongs to the teammate, so the teammate's name is the heading and not the
            // bond's. The colour is that of a met bond, as `isOK` is not consulted here.
            lines.push_back(
                Tools::formatLineX(describe(*bond, templateName(member.text())), COLOR_destiny_true, kBoxWraps));
        }
    }
    if (!lines.empty()) return lines;
    return {Tools::formatLineX(getLanguageStr(kNobodysPartner, templateName(heroKey)), COLOR_destiny_false, kBoxWraps)};
}

std::vector<std::string> getDestinyByEquip(std::string_view eid) {
    const auto beginsWithPiece = [&](const std::vector<std::string>& members) {
        // Only the first member counts: a bond of "E_1" and "E_2" is told for "E_1" and not for
        // "E_2". The test for "E_" turns away ids that are no equipment.
        return contains(eid, "E_") && !members.empty() && members.front() == eid;
    };
    std::vector<std::string> lines;
    // Walks the bonds of all heroes in the table, owned or not, and takes at most one line from
    // each.
    for (const auto& [code, rows] : $mConfig_destiny.members()) {
        const auto bond = firstBond(rows, beginsWithPiece);
        if (!bond) continue;
        // Names the hero and this piece alone, even if the bond has further members.
        const std::string line = withEffect(*bond, kPieceGivesStat, kPieceGivesSkill, getLanguageStr(bond->nameId),
                                            heroName(code), $mConfig_equip[eid]["name"]);
        lines.push_back(Tools::formatLineX(line, COLOR_destiny_true, kBoxWraps));
    }
    if (!lines.empty()) return lines;
    return {Tools::formatLineX(getLanguageStr(kNoBonds), COLOR_destiny_true, 16)};
}

}  // namespace BondTexts
