/*
 * Turns one entry of an award map, a type and its value, into the texts, count, rarity and icon
 * description that the award views draw from. decodeAward hands the entry to decodeValue, which
 * looks for the type in the kCounted table first and then picks the helper for heroes, pieces,
 * souls, dust, fragments or VIP awards. The helpers choose the picture and word the messages. No
 * display object is made here, so a caller that needs only words can use describeAward. An unknown
 * type or an empty map comes back with Icon::none, from which no icon is made.
 */
#include "game/global/award_decoder.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/record_keys.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "rules/ids.h"

namespace {

using namespace GlobalConfig;
using GlobalLanguageStr::getLanguageStr;
using Icon = DecodedAward::Icon;

constexpr MessageId kCount{20317}, kStarsAndName{20205}, kAndMore{31006}, kListSeparator{31008};
constexpr MessageId kSoul{90586}, kHeroSoulHint{90672}, kPieceSoulHint{90673};
constexpr MessageId kSecretCoin{20324}, kVipTitle{20323}, kVipLevel{20203}, kFragment{20429}, kResearch{90793};
constexpr MessageId kDustNames{90197}, kStoneNames{98028};

constexpr std::size_t kMostListed = 3;
// Five stars and up give vType 2, four and fewer give 1.
constexpr int kRareAboveStars = 4;
constexpr int kVipTitleIcon = 6, kFirstDustIcon = 12;

/// How a counted award words its messages.
enum Wording {
    kPlain = 0,
    /// The caller's prefix stands in front.
    kPrefixed = 1,
    /// The count is written in full, not in short: in the message, and in the check-in message.
    kFullCount = 2,
    kFullDoubledCount = 4,
    // check_in_msg stays empty for such an award.
    kNoCheckIn = 8,
};

/// The awards whose value is a number.
struct Counted {
    std::string_view type;
    MessageId name;
    int icon;
    const char* explanation;
    int valueClass;
    // Wording flags joined by |, so kPrefixed | kFullCount is 3: the prefix stands in front, the
    // count is full and the doubled one short.
    int wording;
};
constexpr Counted kCounted[] = {
    {ATT_DISCOUNT, 25055, 17, "show_return_coin", 0, kNoCheckIn},
    {ATT_COIN, 20149, 1, "show_coin", 1, kPlain},
    {ATT_DN_STONE, 25055, 8, "show_dn_stone", 0, kPlain},
    {ATT_MARK, 20272, 4, "show_mark", 0, kPrefixed | kFullCount},
    {ATT_MEDAL, 20311, 5, "show_medal", 1, kPrefixed},
    {ATT_GOLD, 20162, 0, "show_gold", 0, kPlain},
    {ATT_SCORE, 20163, 2, "show_score", 0, kPrefixed},
    {ATT_ENERGY, 20164, 3, "show_energy", 1, kPlain},
    {ATT_FRAGMENT_ENERGY, 90466, 11, "show_fragmentenergy", 0, kPlain},
    {ATT_EXP, 20379, 7, "show_exp", 0, kPrefixed},
    {ATT_BOX, 90186, 9, "show_box", 0, kFullCount},
    {ATT_KEY, 90187, 10, "show_key", 0, kFullCount | kFullDoubledCount},
    {ATT_CULTUREBOOK, 90562, 16, "90593", 0, kPrefixed | kFullCount | kFullDoubledCount},
    {ATT_GUILD_MONEY, 97813, 18, "show_guild_money", 1, kPlain},
    {ATT_GUILD_CURRENCY, 97813, 18, "show_guild_money", 1, kPlain},
    {ATT_GUILD_CONTRIBUTE, 90792, 20, "show_guild_contribute", 1, kPlain},
    {ATT_SCORE_VIP, 96567, 19, "show_score_vip", 1, kPlain},
};

std::string fullCount(double count) {
    return getLanguageStr(kCount, count);
}

std::string shortCount(double count) {
    return getLanguageStr(kCount, Tools::formateNum(count));
}

// A count of 1 is left unsaid: 1 gives an empty string, 3 gives the full count text.
std::string countIfSeveral(int count) {
    return count > 1 ? fullCount(count) : "";
}

/// Names in a list, as the language writes one; a list that was cut short says so.
std::string listOf(const std::vector<std::string>& names, bool cutShort = false) {
    return join(names, getLanguageStr(kListSeparator)) + (cutShort ? getLanguageStr(kAndMore) : "");
}

std::string awardTexture(int number) {
    return GlobalConstUIName::UI_AWARD_UI_TYPE_ + Tools::formateIntToStrBy0(number, 2);
}

std::string nameOf(std::string_view id, bool isHero) {
    return (isHero ? GlobalFunction::getAvatarCfg(id) : GlobalData::$mConfig_equip[id])["name"].text();
}

std::string starsAndName(std::string_view id, bool isHero) {
    return getLanguageStr(kStarsAndName, Rules::starOf(id), nameOf(id, isHero));
}

DecodedAward pictured(Icon icon, std::string subject, std::string explanation = {}) {
    DecodedAward award;
    award.icon = icon;
    award.subject = std::move(subject);
    award.explanation = std::move(explanation);
    return award;
}

// Builds the message as prefix, name and count. With kPlain and a count of 500, the two messages
// pass 500 and 1000 to shortCount.
DecodedAward counted(const Counted& kind, int count, std::string_view info) {
    DecodedAward award = pictured(Icon::texture, awardTexture(kind.icon), kind.explanation);
    award.num = count;
    award.vType = kind.valueClass;
    award.baseName = getLanguageStr(kind.name);
    const std::string head = concat(kind.wording & kPrefixed ? info : "", award.baseName);
    award.msg = head + (kind.wording & kFullCount ? fullCount : shortCount)(count);
    // Multiplying by 2.0 works in double, so a count near the int limit doubles without overflow.
    if (!(kind.wording & kNoCheckIn))
        award.check_in_msg = head + (kind.wording & kFullDoubledCount ? fullCount : shortCount)(2.0 * count);
    // A negative coin count is not shown: both messages become the kSecretCoin text, while num
    // keeps the negative value, so getAwardByType adds no count label.
    if (kind.type == ATT_COIN && count < 0) award.msg = award.check_in_msg = getLanguageStr(kSecretCoin);
    return award;
}

// The value was an id alone, so the count is one. A hero's name comes with its stars and also
// serves as the check-in message; a piece gets its plain name and no check-in message.
DecodedAward single(const std::string& id, bool isHero) {
    DecodedAward award = pictured(isHero ? Icon::hero : Icon::plainPiece, id);
    award.num = 1;
    award.baseName = nameOf(id, isHero);
    award.msg = isHero ? starsAndName(id, true) : award.baseName;
    if (isHero) award.check_in_msg = award.msg;
    return award;
}

/// Heroes or pieces, as a map of ids to counts. The first is pictured.
DecodedAward listed(const Value& counts, bool isHero) {
    const std::vector<Value::Member> entries = counts.members();
    if (entries.empty()) return {};
    DecodedAward award = pictured(isHero ? Icon::hero : Icon::piece, entries[0].first);
    award.baseName = nameOf(award.subject, isHero);

    std::vector<std::string> names, doubled;
    for (const auto& [id, count] : std::span(entries).first(std::min(entries.size(), kMostListed))) {
        const std::string name = isHero ? starsAndName(id, true) : nameOf(id, false);
        names.push_back(name + countIfSeveral(count.integer()));
        doubled.push_back(name + fullCount(2.0 * count.integer()));
        // For heroes num sums the entries named here; for pieces it is the count of the pictured
        // one. With counts 2, 3, 1 and 4, heroes give 6 and pieces give 2.
        if (isHero || id == award.subject) award.num += count.integer();
        award.vType = Rules::starOf(id) > kRareAboveStars ? 2 : 1;
    }
    const bool cutShort = entries.size() > kMostListed;
    award.msg = listOf(names, cutShort);
    award.check_in_msg = listOf(doubled, cutShort);
    return award;
}

DecodedAward soul(const Value& counts, bool isHero) {
    const auto [id, count] = Tools::getObjectKeyValue(counts);
    if (id.empty()) return {};
    DecodedAward award = pictured(isHero ? Icon::hero : Icon::piece, id);
    award.isSoul = true;
    award.num = count.integer();
    award.baseName = nameOf(id, isHero) + getLanguageStr(kSoul);
    const std::string head = starsAndName(id, isHero) + getLanguageStr(kSoul);
    const std::string hint = concat("\n（", getLanguageStr(isHero ? kHeroSoulHint : kPieceSoulHint), "）");
    award.msg = head + countIfSeveral(award.num) + hint;
    award.check_in_msg = head + fullCount(2.0 * award.num) + hint;
    return award;
}

// The value is not read: num stays 0, so no count label appears, and isSoul brings the fragment
// mark.
DecodedAward randomSoul(std::string texture, std::string explanation) {
    DecodedAward award = pictured(Icon::texture, std::move(texture), std::move(explanation));
    award.isSoul = true;
    return award;
}

/// Dust or talent stones: a list of counts by kind, or one kind. The last kind is pictured.
DecodedAward ofKinds(const Value& value, bool isDust) {
    const std::string kindNames = getLanguageStr(isDust ? kDustNames : kStoneNames);
    DecodedAward award;
    // Called once for each kind found. Each call overwrites the one before, which leaves the icon,
    // explanation, baseName and num of the final kind.
    const auto picture = [&](int kind, int count) {
        award.icon = Icon::texture;
        award.subject =
            isDust ? awardTexture(kFirstDustIcon + kind) : concat(GlobalConstUIName::UI_SOULSTONE_UI_TYPE_, kind);
        award.explanation = isDust ? "show_dust" : "show_sp";
        award.baseName = field(kindNames, "$", kind);
        award.num = count;
    };

    // The single form holds its kind under ATT_INDEX and its count under ATT_NUMBERINDEX, as
    // cardItems in awards.cpp builds it for dust.
    if (!value.isArray()) {
        picture(value[ATT_INDEX].integer(), value[ATT_NUMBERINDEX].integer());
        award.msg = " " + award.baseName + shortCount(award.num);
        award.check_in_msg = " " + award.baseName + shortCount(2.0 * award.num);
        award.vType = 1;
        return award;
    }
    std::vector<std::string> names, doubled;
    // Here the position is the kind and the number its count. For dust [null, 5, null, 2], kinds 1
    // and 3 are named, the icon is number 12 + 3 = 15, num is 2 and vType is 2.
    for (int kind = 0; kind < value.size(); ++kind) {
        if (!value[kind]) continue;
        picture(kind, value[kind].integer());
        names.push_back(award.baseName + fullCount(award.num));
        doubled.push_back(award.baseName + fullCount(2.0 * award.num));
        award.vType = kind > 1 ? 2 : 1;
    }
    award.msg = listOf(names);
    award.check_in_msg = listOf(doubled);
    return award;
}

// All three texts are the same, so the check-in message shows no doubled count.
DecodedAward withOneText(DecodedAward award, const std::string& text) {
    award.baseName = award.msg = award.check_in_msg = text;
    return award;
}

// The entry maps a fragment's id to its list of parts. num is 1 whatever the list holds; parts
// goes on to makeIcon and the detail pop-up.
DecodedAward fragment(const Value& lists) {
    const auto [id, parts] = Tools::getObjectKeyValue(lists);
    if (id.empty()) return {};
    DecodedAward award = withOneText(pictured(Icon::fragment, id), getLanguageStr(kFragment));
    award.num = 1;
    award.parts = parts;
    return award;
}

// The value picks the texture and is not a count; num stays 0.
DecodedAward research(int currency) {
    DecodedAward award =
        pictured(Icon::texture, concat(GlobalConstUIName::UI_RESEARCH_MONEY_, currency), "show_guild_skillStudy");
    award.vType = 1;
    return withOneText(std::move(award), getLanguageStr(kResearch));
}

// No explanation is set, so a tap on the icon shows nothing; baseName and the check-in message
// stay empty.
DecodedAward vipTitle(int count) {
    DecodedAward award = pictured(Icon::texture, awardTexture(kVipTitleIcon));
    award.num = count;
    award.msg = getLanguageStr(kVipTitle);
    return award;
}

DecodedAward vipLevel(int level) {
    DecodedAward award = pictured(Icon::vipBadge, {}, "show_vip");
    // Where checkIOSvip is false the award has its badge but no text.
    if (GlobalFunction::checkIOSvip()) award.msg = award.check_in_msg = getLanguageStr(kVipLevel, level);
    return award;
}

DecodedAward decodeValue(std::string_view type, const Value& value, std::string_view info) {
    if (const auto kind = std::ranges::find(kCounted, type, &Counted::type); kind != std::end(kCounted)) {
        return counted(*kind, value.integer(), info);
    }
    if (type == ATT_AVATAR || type == ATT_EQUIP) {
        return value.isText() ? single(value.text(), type == ATT_AVATAR) : listed(value, type == ATT_AVATAR);
    }
    if (type == ATT_AVATAR_SOUL || type == ATT_EQUIP_SOUL) return soul(value, type == ATT_AVATAR_SOUL);
    if (type == ATT_AVATAR_SOUL_RANDOM)
        return randomSoul(concat(GlobalConstUIName::UI_BG_CARD_2_, 3), "show_avatarsoul_random");
    if (type == ATT_EQUIP_SOUL_RANDOM) return randomSoul(GlobalConstUIName::UI_EQUIP_RANDOM, "show_equipsoul_random");
    if (type == ATT_DUST || type == ATT_SP) return ofKinds(value, type == ATT_DUST);
    if (type == ATT_FRAGMENT) return fragment(value);
    if (type == ATT_GUILD_SKILL) return research(value.integer());
    if (type == ATT_VIP_TITLE) return vipTitle(value.integer());
    if (type == ATT_VIP) return vipLevel(value.integer());
    return {};
}

}  // namespace

DecodedAward decodeAward(std::string_view type, const Value& value, std::string_view info) {
    DecodedAward award = decodeValue(type, value, info);
    // Set here for each result, the unknown type included, because the views choose label
    // alignment, money format and tap behaviour by it.
    award.type = type;
    return award;
}

namespace GlobalFunction {

// Returning by value as AwardText cuts off the icon, subject and parts.
AwardText describeAward(std::string_view type, const Value& value, std::string_view info) {
    return decodeAward(type, value, info);
}

std::string check_awardNmae(const Value& award) {
    const auto [type, value] = Tools::getObjectKeyValue(award);
    if (type == ATT_COIN || type == ATT_GOLD || type == ATT_SCORE || type == ATT_ENERGY) {
        return concat(describeAward(type, value).baseName, " ", value);
    }
    // The first key of the value is taken as the hero's id. An id without a name in the tables
    // gives an empty string.
    const std::string hero = Tools::getObjectKeyValue(value).first;
    return type == ATT_AVATAR && !nameOf(hero, true).empty() ? " " + starsAndName(hero, true) : "";
}

}  // namespace GlobalFunction
