/*
 * Answers questions about one chat record: whose it is, who stands on the other side, whether that
 * player is blocked, and whether a text may be sent. The partner functions build on isPrivate()
 * and isOwn(), and partnerBlocked() builds on partnerUid(). The functions keep no state; they read
 * the player's data and the configuration tables at each call, so a changed black list or counter
 * shows at once.
 */
#include "screens/chat/chat_lines.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "rules/player_record.h"

using namespace GlobalData;

namespace ChatLines {
namespace {

// Ids are compared by their text. A missing id matches nothing, not even another missing one, so
// an incomplete record is never taken for the player's own.
bool sameId(const Value& one, const Value& other) {
    return one.exists() && other.exists() && one.text() == other.text();
}

/// Printable ASCII but for [ \ ] ` |, the common ideographs, and these marks.
constexpr std::u32string_view kMarks = U"！￥（）【】；：‘”《》，。？、…—";
constexpr std::u32string_view kRefusedAscii = U"[\\]`|";

// For example, A (0x41) passes and | (0x7C) is refused; a tab (0x09) lies outside both ranges, is
// not among the marks, and so is refused too.
bool accepted(char32_t character) {
    if (character >= 0x20 && character <= 0x7E) return kRefusedAscii.find(character) == std::u32string_view::npos;
    if (character >= 0x4E00 && character <= 0x9FA5) return true;
    return kMarks.find(character) != std::u32string_view::npos;
}

}  // namespace

bool isOwn(const Value& record) {
    return sameId(record["uid"], $userData()["uid"]) && sameId(record["zone"], $userData()["zone"]);
}

bool isPrivate(const Value& record) {
    return record["method"].text() == GlobalConstUIName::CHAT_PRIVATE;
}

// The uid, zone and name functions must share one condition, or the three would describe different
// players.
Value partnerUid(const Value& record) {
    return isPrivate(record) && isOwn(record) ? record["tuid"] : record["uid"];
}

Value partnerZone(const Value& record) {
    return isPrivate(record) && isOwn(record) ? record["tzone"] : record["zone"];
}

std::string partnerName(const Value& record) {
    return (isPrivate(record) && isOwn(record) ? record["tname"] : record["name"]).text();
}

std::string zoneName(const Value& zone) {
    return $mConfig_zones[zone.text()][0].text();
}

bool blackListOn() {
    return $mConfig_simple["chat"]["black_status"].integer() != 0;
}

bool partnerBlocked(const Value& record) {
    if (!blackListOn()) return false;
    const Value uid = partnerUid(record);
    const auto list = $userData()[PlayerRecord::chat_black].elements();
    return std::ranges::any_of(list, [&uid](const Value& entry) { return sameId(entry["uid"], uid); });
}

// With the black list switched off the answer is no, even for a player who is still listed.
bool blocked(const Value& uid, const Value& zone) {
    if (!blackListOn()) return false;
    const auto list = $userData()[PlayerRecord::chat_black].elements();
    return std::ranges::any_of(
        list, [&](const Value& entry) { return sameId(entry["uid"], uid) && sameId(entry["zone"], zone); });
}

// The empty test is needed because all_of is true for an empty range.
bool holdsOnlyAccepted(std::string_view text) {
    const std::u32string characters = toCodePoints(text);
    return !characters.empty() && std::ranges::all_of(characters, accepted);
}

// With 3 free lines, 2 extra for the VIP level and 4 used, 1 is left; with 6 used the result is
// -1. Level 0 has no extra and skips the VIP lookup.
int freeLinesLeft(int vipLevel) {
    const Value& chat = $mConfig_simple["chat"];
    const int extra = vipLevel > 0 ? GlobalFunction::getVipObj(vipLevel)["close_sever_talk"].integer() : 0;
    return chat["free_count"].integer() + extra -
           $userData()[PlayerRecord::records][PlayerRecord::chat_free_count][0].integer();
}

}  // namespace ChatLines
