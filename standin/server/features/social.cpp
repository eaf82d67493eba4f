// Friends, their list and their requests, looking a player up, gift codes, renaming and bugle lines. Letters and gift
// mails are in mail.cpp.

#include <algorithm>

#include "core/strings.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "rules/tables.h"
#include "server/feature.h"
#include "server/features/assists.h"
#include "server/features/economy.h"
#include "server/features/population.h"

namespace standin {
namespace {

constexpr int kFriendListFull = 73001;
constexpr int kTheirFriendListFull = 73002;
constexpr int kNoSuchRequest = 73003;
constexpr int kNotAFriend = 73004;
constexpr int kUnknownCode = 73005;
constexpr int kCodeUsed = 73006;
constexpr int kBugleRefused = 73010;

// In the units of Rules::widthUnits, not bytes. A line of exactly 48 units still passes.
constexpr int kWidestBugle = 48;
constexpr int kBuglesKept = 20;
/// In "radio".
constexpr int kBuglePrice = 2;

// The list is created on first use. The returned Value is a handle into the hidden record, so
// callers add and erase friends through it. The keys are the friends' uids, and the code tests
// only whether a key is there.
Value friendsOf(Character& character) {
    return character.hidden.ensureObject("friends");
}

Value applicationsTo(Character& character) {
    return character.hidden.ensureObject("applications");
}

// Must follow every change to a character's applications, because "apply_num" is a stored count in
// the visible record and does not follow the hidden list by itself.
void noteApplications(Character& character) {
    character.record.set("apply_num", applicationsTo(character).size());
}

// The limit is the player's own "friend_len" and the comparison is strict: with a limit of 20, a
// player with 19 friends has room and one with 20 has none.
bool hasRoomForFriend(Character& character) {
    return friendsOf(character).size() < character.record[PlayerRecord::attrs][PlayerRecord::friend_len].integer();
}

Character& otherPlayer(Request& request) {
    return otherInZone(request, request.textParam("fid"));
}

/// The request waits in the other player's hidden "applications", by the asker's uid.
Value askFriendship(Request& request) {
    Character& asker = request.caller();
    Character& other = otherPlayer(request);
    // Only the asker's list is read, which is enough because accepting writes the friendship on
    // both sides. Whether the other player has room is not asked here but when the request is
    // accepted.
    require(!friendsOf(asker).has(other.uid), Code::kAlreadyDone);
    require(hasRoomForFriend(asker), kFriendListFull);
    // Keyed by uid, so asking again replaces the time of the waiting request and leaves the count
    // as it was.
    applicationsTo(other).set(asker.uid, request.now());
    noteApplications(other);
    return Value::object();
}

// All the checks come before the first change, so a refusal leaves both players' lists untouched.
// Room is checked for both, since either list may have filled up while the request waited.
Value acceptFriendship(Request& request) {
    Character& player = request.caller();
    Character& asker = otherPlayer(request);
    require(applicationsTo(player).has(asker.uid), kNoSuchRequest);
    require(hasRoomForFriend(player), kFriendListFull);
    require(hasRoomForFriend(asker), kTheirFriendListFull);
    applicationsTo(player).erase(asker.uid);
    // Both may have asked each other. Without this, the accepting player's own request would stay
    // waiting with someone who is already a friend, and would still count in that player's
    // "apply_num".
    applicationsTo(asker).erase(player.uid);
    noteApplications(player);
    noteApplications(asker);
    friendsOf(player).set(asker.uid, true);
    friendsOf(asker).set(player.uid, true);
    return Value::object({{"apply_num", player.record["apply_num"]}});
}

Value refuseFriendship(Request& request) {
    Character& player = request.caller();
    // The uid is used as text without looking up the character, so a request whose asker can no
    // longer be found can still be cleared. The list of requests skips such askers, but
    // "apply_num" still counts them.
    const std::string asker = request.textParam("fid");
    require(applicationsTo(player).has(asker), kNoSuchRequest);
    applicationsTo(player).erase(asker);
    noteApplications(player);
    return Value::object({{"apply_num", player.record["apply_num"]}});
}

Value endFriendship(Request& request) {
    Character& player = request.caller();
    const std::string uid = request.textParam("fid");
    require(friendsOf(player).has(uid), kNotAFriend);
    friendsOf(player).erase(uid);
    // A friend's uid may belong to no character, as with the robots that the friends list shows.
    // Then there is no second side to erase.
    if (Character* other = request.character(uid)) friendsOf(*other).erase(player.uid);
    return Value::object();
}

/// Friends in the order they were made, and the requests waiting, oldest first.
Value listFriends(Request& request) {
    const Value friends = Value::array();
    for (const std::string& uid : request.caller().hidden["friends"].keys()) {
        const Character* other = request.character(uid);
        // A uid without a character is shown as a robot, with the present moment as its login
        // time.
        const Value entry = other ? helperOffer(uid, other->record, lentHero(*other)) : robotOffer(request, uid);
        // A friend with no hero to show is left out of this reply only; the friendship stays and
        // still takes up room.
        if (!entry["avatar"]) continue;
        entry.set("login_time", other ? other->record["login_time"] : request.now());
        friends.push(entry);
    }
    const Value requests = Value::array();
    for (const std::string& uid : request.caller().hidden["applications"].keys()) {
        const Character* other = request.character(uid);
        if (!other) continue;
        const Value entry = helperOffer(uid, other->record, lentHero(*other));
        if (entry["avatar"]) requests.push(entry);
    }
    return Value::object({{"friends_list", friends}, {"apply_list", requests}});
}

/// Another player's record as far as a visitor may see it; an unknown uid gives a record without a name.
Value lookUpPlayer(Request& request) {
    const Character* other = request.character(request.textParam("uid"));
    // A player of another zone, or one not yet named, gets the same answer as an unknown uid, so
    // the reply does not tell these cases apart.
    if (!other || other->zone != request.caller().zone || !other->record["name"].exists())
        return Value::object({{"name", Value()}});
    const Value& record = other->record;
    const Value seen = Value::object({{"uid", other->uid}});
    // Only the fields named here leave the other player's record. They are cloned, so that the
    // reply shares nothing with that record.
    for (const std::string_view key : {std::string_view("name"), PlayerRecord::lv, PlayerRecord::vip_lv,
                                       PlayerRecord::team, PlayerRecord::avatars, PlayerRecord::my_equips}) {
        seen.set(key, record[key].clone());
    }
    // "attrs" and "records" are built anew with one member each instead of being copied whole,
    // which keeps the rest of them from the visitor. A missing team number reads as 0.
    seen.ensureObject(PlayerRecord::attrs)
        .set(PlayerRecord::team_num, record[PlayerRecord::attrs][PlayerRecord::team_num].integerOr(0));
    seen.ensureObject(PlayerRecord::records)
        .set(PlayerRecord::current_rank, record[PlayerRecord::records][PlayerRecord::current_rank]);
    return seen;
}

/// A code is good once for each player.
Value redeemCode(Request& request) {
    const std::string code = request.textParam("code");
    const Value gift = request.table("_gift_codes")[code];
    require(gift.exists(), kUnknownCode);
    const Value used = request.caller().hidden.ensureObject("codes");
    require(!used.has(code), kCodeUsed);
    // Kept in the caller's own hidden record, so one player's use does not stop another's. The
    // time is stored, but only the presence of the key decides.
    used.set(code, request.now());

    const Value data = grantAward(request, request.caller(), gift["award"]);
    data.set("info", gift["info"]);
    // The reply gets a copy, so that it does not share the award with the gift code table.
    data.set("rewards", gift["award"].clone());
    return data;
}

Value rename(Request& request) {
    Character& player = request.caller();
    const std::string name = request.textParam("name");
    // Blankness is tested first and reported as the fault "empty"; checkName sees only names that
    // have something in them.
    const Rules::NameFault fault = Rules::isBlank(name) ? Rules::NameFault::empty : Rules::checkName(name, false);
    // The fault's own number is sent as the error code, so renumbering the enum changes what the
    // client receives.
    require(fault == Rules::NameFault::none, static_cast<int>(fault));
    // Comes before the search for a taken name, which could otherwise find the player's own record
    // and give the wrong reason. Payment comes after all the checks, so a refused name costs
    // nothing.
    require(name != player.record["name"].text(), Code::kAlreadyDone);
    require(!request.characterNamed(player.zone, name), Code::kNameTaken);
    payCoin(request, player, request.table("system_simple")["rename"].integer());
    player.record.set("name", name);
    return Value::object({{"name", name}});
}

Value sendBugle(Request& request) {
    Character& player = request.caller();
    const std::string line = request.textParam("msg");
    // Of the faults that checkName can report, only a forbidden character refuses a bugle; the
    // width has its own limit below.
    require(!line.empty() && Rules::checkName(line, true) != Rules::NameFault::character, kBugleRefused);
    require(Rules::widthUnits(line) <= kWidestBugle, kBugleRefused);
    payCoin(request, player, request.table("system_simple")["radio"][kBuglePrice].integer());
    // One list for each zone, shared by its players.
    const Value bugles = request.shared("radio/" + player.zone).ensureArray("bugle");
    // Newest last. When 20 lines are held, this makes 21 and the loop below drops the one at
    // position 0, the oldest.
    bugles.push(Value::object(
        {{"vip_lv", player.record[PlayerRecord::vip_lv].integer()}, {"uname", player.record["name"]}, {"msg", line}}));
    while (bugles.size() > kBuglesKept) bugles.removeAt(0);
    return Value::object({{"coin", player.record["coin"]}});
}

const Feature kSocial = Feature("social")
                            .operation("user.get_friends", listFriends)
                            .operation("user.apply_friend", askFriendship)
                            .operation("user.add_friend", acceptFriendship)
                            .operation("user.unapply_friend", refuseFriendship)
                            .operation("user.del_friend", endFriendship)
                            .operation("user.get", lookUpPlayer)
                            .operation("user.get_reward_by_code", redeemCode)
                            .operation("user.change_name", rename)
                            .operation("user.send_bugle_radio", sendBugle);

}  // namespace
}  // namespace standin
