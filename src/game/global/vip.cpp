/*
 * Answers for the player's VIP state and renders it as texts and badges. Level and experience are
 * read from `$userData` at each call, while rates, thresholds and time left are worked out by
 * `Rules` from the tables and the server clock. `payCoinVip` is the one function that changes the
 * state: it has `Rules::creditCoinSpent` book the experience and then refreshes the top bar.
 * `checkIOSvip` decides how much of this is put into words.
 */
#include "game/global/vip.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/record_keys.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/top_bar.h"
#include "net/server_clock.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "rules/vip.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;
using GlobalData::tables;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kTimes{20193}, kExperienceGained{20194}, kNotVip{20195}, kVipOver{20196}, kBought{90027};
constexpr MessageId kExpired{20197}, kVipLevel{20203}, kVipGift{20198}, kPlainGift{70002};

constexpr char kStarBadge[] = "UI_star_icon_vip_0000";
constexpr double kStarBadgePivotY = 15;
constexpr int kPrivilegeLineWidth = 100;
constexpr int kBlankLinesAfterPrivileges = 4;

/// Privileges that a level lacks when their value is 0; the first two are switches, which have no amount to show.
constexpr std::array<std::string_view, 10> kOptionalPrivileges{
    "rise_onekey",      "battle_speed",   "equip_lvmax",      "explore_count",  "explore_relive",
    "close_sever_talk", "hit_guild_boss", "energy_limit_add", "friend_len_add", "avatar_len_add"};
// Tied to the order of the list above: `rise_onekey` and `battle_speed` must stay at positions 0
// and 1, or they would be shown with an amount.
constexpr int kSwitchPrivileges = 2;

int levelOrOwn(int level) {
    return level < 0 ? getVipLv() : level;
}

std::string vipText(MessageId id) {
    return checkIOSvip() ? getLanguageStr(id) : "";
}

/// The line of one entry of "vip_tips", unless the level lacks that privilege.
std::optional<std::string> privilegeText(const Value& tip, const Value& row) {
    const std::string field = tip[1].text();
    const int index = tip[2].integer();
    const Value value = row[field];

    // A field outside the list gets position 10, the list's size, and so meets neither the test
    // for a lacking privilege nor the one for a switch.
    const auto position = std::ranges::find(kOptionalPrivileges, field) - kOptionalPrivileges.begin();
    if (position < std::ssize(kOptionalPrivileges) && index < 0 && value.integer() <= 0) return std::nullopt;
    // The message gets an empty argument where there is no amount to show. The test for 0 has to
    // come first, or a switch that is off would be listed as a privilege.
    if (position < kSwitchPrivileges || (index < 0 ? value == "" : !value.exists())) return getLanguageStr(tip[0], "");

    // These two fields hold a pair of numbers, of which the tip's index picks one: index 1 of [5,
    // 8] shows 8. The other fields are shown whole.
    const bool isPair = (field == "swallow_rp" || field == "forge_rp") && (index == 0 || index == 1);
    const Value amount = isPair ? value[index] : value;
    if (amount.numberOr(0) <= 0) return std::nullopt;
    return getLanguageStr(tip[0], amount);
}

Ref<Image> untouchableImage(std::string_view name) {
    Ref<Image> image = createImage(name);
    image->setTouchable(false);
    return image;
}

/// A level that the tables lack, as a spoilt reply may give, shows the nearest that they hold.
std::string frameOfLevel(std::string_view stem, int level) {
    // The own level is resolved before the clamp, which would turn -1 into 0. With a top level of
    // 12, level 15 gets the frame of level 12.
    return concat(stem, Tools::formateIntToStrBy0(std::clamp(levelOrOwn(level), 0, geVipMaxLv()), 4));
}

}  // namespace

bool checkIOSvip() {
    return GlobalData::$mConfig_client["is_vip"].integer() != 0;
}

int getVipLv() {
    return $userData()[PlayerRecord::vip_lv].integer();
}

Value getVipObj(int level) {
    return GlobalData::$mConfig_vip[levelOrOwn(level)];
}

double getVipRate() {
    return Rules::vipRate(tables(), GlobalData::$mServiceID, SendAndSelect::$systemTimer_nowSecond);
}

int geVipMaxLv() {
    return tables().vip().topLevel();
}

int geVipAllLv() {
    return tables().vip().levelCount();
}

int getAllVipExp() {
    // `vip_exp` counts from the start of the current level, so that level's threshold is added: 30
    // on top of 200 gives 230.
    return getVipLv() > 0 ? cutToInt($userData()[PlayerRecord::vip_exp].numberOr(0) + getVipEXP(getVipLv())) : 0;
}

double getVipEXP(int level) {
    return Rules::vipExpToLevel(tables(), level);
}

double getVIPTimeS() {
    return Rules::vipSecondsLeft($userData(), SendAndSelect::$systemTimer_nowSecond);
}

bool isInVipTime() {
    return getVIPTimeS() > 0;
}

std::string getVIPTimeTxt() {
    return isInVipTime() ? Tools::timeFormatAll(getVIPTimeS(), false) : getLanguageStr(kExpired);
}

std::string payCoinVip(int coin, std::optional<int> flatExperience) {
    if (coin == 0) return {};
    // The bar gives up the coin whether or not any experience is credited below.
    topBar().updateCoin(-coin);

    // Must be read before the credit, which can raise the level in the same record; read later, it
    // would hide the change.
    const int levelBefore = getVipLv();
    // At rate 1.5, 100 coins credit 150. A flat 30 credits 30, whatever the coins and the current
    // rate.
    const double rate = flatExperience ? 1 : getVipRate();
    const int amount = flatExperience.value_or(coin);
    switch (Rules::creditCoinSpent(tables(), $userData(), amount * rate, SendAndSelect::$systemTimer_nowSecond,
                                   flatExperience.has_value())) {
        case Rules::VipCredit::notVip: return vipText(kNotVip);
        case Rules::VipCredit::expired: return vipText(kVipOver);
        case Rules::VipCredit::earned: break;
    }

    // The card tells of the new level, so the caller gets no text. The bar is refreshed even when
    // VIP is hidden and no card appears.
    if (const int level = getVipLv(); level != levelBefore) {
        if (checkIOSvip()) popAward({GlobalConfig::ATT_VIP, getLanguageStr(kVipLevel, level), level});
        topBar().updateVip();
        // The energy's maximum rises with the level.
        topBar().updateEn();
        return {};
    }
    if (!checkIOSvip()) return getLanguageStr(kBought);
    return getLanguageStr(kExperienceGained, rate == 1 ? concat(amount) : concat(coin, getLanguageStr(kTimes), rate));
}

// A negative level does not stand for the player's own here: below 1 the text is empty.
std::string getVIPgiftInfo(int level, Color color, Color giftColor, double size) {
    if (level <= 0) return {};
    const Value row = getVipObj(level);
    std::vector<std::string> lines;
    const auto addLine = [&](std::size_t number, const std::string& text) {
        lines.push_back(Tools::formatLineX(concat(number, ".", text), {color, giftColor, color, giftColor},
                                           kPrivilegeLineWidth, size));
    };

    for (const Value& tip : tables().simple("vip_tips").elements()) {
        if (const auto text = privilegeText(tip, row)) addLine(lines.size() + 1, *text);
    }
    std::size_t number = lines.size();
    for (const Value& gift : row["gift"].elements()) {
        ++number;
        if (gift)
            addLine(number,
                    concat(getLanguageStr(checkIOSvip() ? kVipGift : kPlainGift), "{ ", check_awardNmae(gift), "}"));
    }
    lines.resize(lines.size() + kBlankLinesAfterPrivileges);
    return Tools::formatHtmlTextBr(lines);
}

Ref<Image> getVipImg(int level, std::string_view uid) {
    const std::string owner = uid.empty() ? $userData()["uid"].text() : std::string(uid);
    const bool isStar = std::ranges::any_of(GlobalData::$mConfig_client["star_id"].elements(),
                                            [&](const Value& id) { return id.text() == owner; });

    Ref<Image> badge = untouchableImage(isStar ? kStarBadge : frameOfLevel(GlobalConstUIName::UI_TAG_VIP_, level));
    if (isStar) {
        badge->setPivot(0, kStarBadgePivotY);
    } else {
        badge->setPivot(cutToInt(badge->width() / 2), cutToInt(badge->height() / 2));
    }
    return badge;
}

Ref<Image> getVipImgTxt(int level) {
    return untouchableImage(frameOfLevel(GlobalConstUIName::UI_TAG_VIP_1_, level));
}

int getVipLvWidth(int level, double scale) {
    level = levelOrOwn(level);
    // Level 0 adds nothing, level 1 half a step, levels 2 to 10 one step and higher ones two. At
    // scale 1 that makes 80, 95, 110 and 140; at other scales 50, 57.5 before the cut, 65 and 80.
    const double extra = level > 10 ? 2 : level > 1 ? 1 : level * 0.5;
    return cutToInt(scale == 1 ? 80 + 30 * extra : 50 + 15 * extra);
}

}  // namespace GlobalFunction
