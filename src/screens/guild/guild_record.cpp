/*
 * Copies what guild replies say about the player's membership into the player's record and
 * `$userGuild`, and gives the guild screens their shared lookups, labels and list. Looking at the
 * guild stores coins, icon, id and rank, while joining stores the id and the lowest rank. Leaving,
 * logging out, or a look that finds no guild erases id and rank. News for the guild screen goes
 * out as one event whose `flag` says what happened.
 */
#include "screens/guild/guild_record.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/ui/widgets/lists.h"
#include "net/request_layer.h"
#include "rules/player_record.h"

using namespace GlobalData;

namespace Guild {

namespace {

constexpr int kShownFrom = 10000;
constexpr MessageId kLeaderLabel{97082}, kViceLabel{97083};
constexpr char kElderLabel[] = "长老";
constexpr MessageId kElderInEnglish{98169};

/// Leaving the game also leaves the guild screens' knowledge of the player's guild behind.
const Logout::Reset kForget{Logout::Step::selections, [] {
                                // `forgetMembership` writes into the player's record, so it runs
                                // only while there is one.
                                if ($mUserData.exists()) forgetMembership();
                            }};

}  // namespace

const Value& settings() {
    return $mGuild_simple;
}

int capacityOf(const Value& level) {
    // Level 5 reads `guild_level.level_5.max_member_length`.
    return settings()["guild_level"][concat("level_", level.text())]["max_member_length"].integer();
}

int shownNumber(const Value& id) {
    return kShownFrom + id.integer();
}

std::string twoDigits(int number) {
    return padLeft(std::to_string(number), 2);
}

std::string iconTexture(const Value& icon) {
    // Icon 7 gives "UI_guild_logo_0007" and icon 12 "UI_guild_logo_0012".
    return "UI_guild_logo_00" + twoDigits(icon.integer());
}

bool isOwn(const Value& member) {
    // Both parts must match, and the uid is compared as text so that a number and its text form
    // are equal.
    return member["uid"].text() == SendAndSelect::$uid && member["zone"].text() == $mServiceID;
}

Value ownMember(const Value& guildData) {
    for (const Value& member : guildData["member_list"].elements()) {
        if (isOwn(member)) return member;
    }
    return {};
}

int ownRank(const Value& guildData) {
    // A smaller number is a higher rank, so falling back to `kMember` gives an unlisted player the
    // fewest rights.
    return ownMember(guildData)["association_lv"].integerOr(kMember);
}

void storeMembership(const Value& reply) {
    const Value data = reply["data"];
    const Value attrs = $userData()[PlayerRecord::attrs];
    // Guild money that a spoilt reply gives as another kind keeps the record's.
    if (data.has("user")) GlobalFunction::storeField(PlayerRecord::association_gold, data["user"]["association_gold"]);
    if (data["flag"]) {
        const Value info = data["association_info"];
        $userGuild.set("guild_icon", info["icon"]);
        attrs.set(PlayerRecord::association_id, info["id"]);
        $userGuild.set("total_alive", info["total_alive"]);
    } else {
        forgetMembership();
    }
    // The rank comes from the member list, not from `association_info`; a list without the player
    // leaves the stored rank alone.
    if (const Value own = ownMember(data)) attrs.set(PlayerRecord::association_lv, own["association_lv"]);
}

void forgetMembership() {
    const Value attrs = $userData()[PlayerRecord::attrs];
    attrs.erase(PlayerRecord::association_id);
    attrs.erase(PlayerRecord::association_lv);
}

void storeIfJoined(const Value& reply) {
    const Value data = reply["data"];
    // Both are needed: `res_code` says that the application went through, `join_flag` that it made
    // the player a member at once.
    if (data["res_code"].integerOr(0) != kDone || !data["join_flag"].truthy()) return;
    // The guild screen, when it is there, reloads the whole membership; the record must not wait for it.
    const Value attrs = $userData()[PlayerRecord::attrs];
    // The id is the one the request was sent with.
    attrs.set(PlayerRecord::association_id, reply["params"]["id"]);
    attrs.set(PlayerRecord::association_lv, kMember);
}

void announce(Value change) {
    $mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_MEMBER_LIST, std::move(change));
}

void announceReload() {
    announce(Value::object({{"flag", kReload}}));
}

void announceLook(const Value& reply) {
    announce(Value::object({{"flag", kLookedAgain}, {"reply", reply}}));
}

double popUpLeft(double width) {
    // On a stage 640 wide, a frame of 600 begins at 20.
    return ($mStageWidth - width) / 2;
}

Ref<List> makeList(Size size, double gap) {
    // The leading `::` picks the general list factory rather than this function of the same name.
    return ::makeList(size, ListLayout::vertical(gap, {.top = 4, .bottom = 8}));
}

bool isNumeric(std::string_view text) {
    return text.find_first_not_of("0123456789") != std::string_view::npos;
}

std::string rankLabel(int rank) {
    if (rank == kLeader) return GlobalLanguageStr::getLanguageStr(kLeaderLabel);
    if (rank == kViceLeader) return GlobalLanguageStr::getLanguageStr(kViceLabel);
    if (rank == kElder) return GlobalLanguageStr::fixedOrEnglish(kElderLabel, kElderInEnglish);
    // Any number outside the three posts ends here, not just `kMember`.
    return {};
}

}  // namespace Guild
