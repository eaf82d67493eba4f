/*
 * Keeps a mail box for each character in the shared store and answers the player's operations on
 * it. Other features write through deliver and giveGift, and the two arena notices are built on
 * deliver. All of them reach the box through mailboxOf, whose Value is the stored box itself, so
 * changes need no saving step. News raises one unread count, which listing or marking as read sets
 * back to 0. Gifts stand apart from the message lists: they have numeric keys, are not trimmed,
 * and stay in the box with a status of 1 once claimed.
 */
#include "server/features/mail.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/population.h"

namespace standin {
namespace {

// The limit holds for each kind of message by itself, so a flood of arena messages pushes out no
// letters.
constexpr int kKeptAKind = 50;
constexpr int kAttackerWon = 72316;
constexpr int kAttackerBeaten = 72317;
constexpr int kYouWon = 72318;
constexpr int kYouLost = 72319;
constexpr int kEmptyLetter = 73007;
constexpr int kNoSuchLetter = 73008;
constexpr int kNoSuchGift = 73009;

constexpr std::size_t kLongestLetter = 130;
constexpr char kSystemSender[] = "sys";

}  // namespace

Value mailboxOf(Context& context, std::string_view uid) {
    return context.shared(concat("mail/", uid));
}

// The new message goes in before the trimming, so the 51st of a kind drops the first. Trimming
// moves the places of those left, which matters to deleteLetter.
void deliver(Context& context, std::string_view uid, std::string_view kind, const Value& message, bool isNews) {
    const Value box = mailboxOf(context, uid);
    const Value messages = box.ensureArray(kind);
    messages.push(message);
    while (messages.size() > kKeptAKind) messages.removeAt(0);
    if (isNews) box.add("unread", 1);
}

// A uid without a character is passed over quietly, just like a simulated one, so callers need not
// check first.
void giveGift(Context& context, std::string_view uid, int headline, const Value& headlineData, const Value& award) {
    const Character* owner = context.character(uid);
    if (!owner || isSimulated(*owner)) return;
    const Value gifts = mailboxOf(context, uid).ensureObject("gifts");
    // The box lists gifts by key as numbers, the newest first.
    double last = 0;
    // The next key is one above the highest, compared as numbers: after "9" and "10" comes 11,
    // where an order by text would put "9" last. An empty box starts at 1.
    for (const auto& [key, gift] : gifts.members()) last = std::max(last, textToNumber(key));
    // Heading data and award are cloned, so one award can serve several gifts, as the month card's
    // days do, without the mails sharing a Value.
    gifts.set(concat(last + 1), Value::object({{"status", 0},
                                               {"info_type", headline},
                                               {"info_data", headlineData.clone()},
                                               {"gift_dict", award.clone()},
                                               {"time", context.now()}}));
}

// The rank is read from the defender's record at the time of the call, so it shows a change of
// places only if that was made before.
void tellOfAttack(Request& request, const Character& defender, const Value& reply, bool attackerWon) {
    const Value data = Value::object({{"name", request.player()["name"]},
                                      {"uid", request.caller().uid},
                                      {"rank", defender.record[PlayerRecord::records][PlayerRecord::current_rank]},
                                      {"cpb_id", reply["cpb_id"]}});
    deliver(request, defender.uid, "pvp",
            Value::object(
                {{"time", request.now()}, {"mtype", attackerWon ? kAttackerWon : kAttackerBeaten}, {"data", data}}));
}

// Sent with isNews false: the attacker's own fight is listed but does not raise the unread count.
void noteOwnAttack(Request& request, const std::string& rivalName, const Value& reply, bool won) {
    const Value data = Value::object({{"name", rivalName},
                                      {"rank", request.player()[PlayerRecord::records][PlayerRecord::current_rank]},
                                      {"cpb_id", reply["cpb_id"]}});
    deliver(request, request.caller().uid, "pvp",
            Value::object({{"time", request.now()}, {"mtype", won ? kYouWon : kYouLost}, {"data", data}}), false);
}

// The box's operations

namespace {

/// Letters in the order they came, gift mails by key, and the arena's messages.
Value listMail(Request& request) {
    const Value box = mailboxOf(request, request.caller().uid);
    // The reply is put together before the count is cleared, so "new_num" still tells how many
    // were unread. Missing lists are answered as empty ones.
    const Value reply =
        Value::object({{"gift_msg", box["gifts"].orElse(Value::object()).clone()},
                       {"data", box["mail"].orElse(Value::array()).clone()},
                       {"new_num", box["unread"].integerOr(0)},
                       {"pvp_msg", Value::object({{"pvp", box["pvp"].orElse(Value::array()).clone()},
                                                  {"server_pvp", box["server_pvp"].orElse(Value::array()).clone()}})}});
    box.set("unread", 0);
    return reply;
}

/// Whether the uid is a robot of the world's tables that the caller has for a friend, and so may write to.
bool isRobotFriend(Request& request, const std::string& uid) {
    return request.table("_assist_robots").has(uid) && request.caller().hidden["friends"].has(uid);
}

/// A letter to a player of the zone. One to the game's own sender or to a robot friend, who have no box, is taken
/// and kept nowhere.
Value sendLetter(Request& request) {
    const std::string to = request.textParam("ruid");
    const std::string content = request.textParam("content");
    require(!content.empty(), kEmptyLetter);
    require(textLength(content) <= kLongestLetter, Code::kBadRequest);
    // This has to come before the search for a recipient, as neither of these has a character in
    // the zone to be found.
    if (to == kSystemSender || isRobotFriend(request, to)) return Value::object();
    const Character& recipient = otherInZone(request, to);
    deliver(request, recipient.uid, "mail",
            Value::object({{"uid", request.caller().uid},
                           {"name", request.player()["name"]},
                           {"content", content},
                           {"time", request.now()}}));
    return Value::object();
}

/// "mnum" is the letter's place in the box as the server lists it; the sender and the text must match it too.
Value deleteLetter(Request& request) {
    const Value letters = mailboxOf(request, request.caller().uid).ensureArray("mail");
    // The place counts from 0: three letters allow 0 to 2. An empty box allows just 0, where no
    // letter exists, so the call ends in kNoSuchLetter.
    const int place = request.intParam("mnum", 0, std::max(0, letters.size() - 1));
    const Value letter = letters[place];
    // The place alone is not enough, since a letter that arrives at a full box shifts the others
    // by one after the player has listed them.
    require(letter.exists() && sameId(request.params()["uid"], letter["uid"].text()) &&
                request.params()["content"].text() == letter["content"].text(),
            kNoSuchLetter);
    letters.removeAt(place);
    return Value::object();
}

Value markRead(Request& request) {
    mailboxOf(request, request.caller().uid).set("unread", 0);
    return Value::object();
}

Value claimGift(Request& request) {
    Character& player = request.caller();
    const Value gift = mailboxOf(request, player.uid)["gifts"][request.textParam("gk")];
    // A claimed gift is still in the box, so its status is what stops a second claim.
    require(gift.exists() && gift["status"].integer() == 0, kNoSuchGift);
    const Value award = gift["gift_dict"];
    // Room is checked before the gift is marked, so a player whose store is full can make room and
    // claim it later.
    if (award.has("avatar")) requireHeroRoom(player);
    if (award.has("equip")) requirePieceRoom(request, player);
    gift.set("status", 1);
    const Value data = grantAward(request, player, award);
    // Read after the grant: an award may raise the level, and the reply carries the resulting
    // totals, not the gains.
    for (const std::string_view key : {PlayerRecord::lv, PlayerRecord::exp, std::string_view("energy"),
                                       std::string_view("coin"), std::string_view("gold")}) {
        data.set(key, player.record[key]);
    }
    return data;
}

/// A veteran has a letter and a gift waiting that raises his level, beside one claimed.
void fillVeteranBox(Context& context, Character& character) {
    const Value welcome = context.table("_welcome_mail");
    for (const Value& gift : welcome["gifts"].elements()) {
        // The table's entry is cloned because the time is set and the id erased, and neither may
        // change the table that other veterans are filled from.
        const Value copy = gift.clone();
        copy.set("time", Value::date(context.nowMs()));
        const Value gifts = mailboxOf(context, character.uid).ensureObject("gifts");
        // The id becomes the gift's key, so it must be read before it is erased from the copy.
        // Later gifts from giveGift are numbered on from the highest of these.
        gifts.set(copy["id"].text(), copy);
        copy.erase("id");
    }
    // Read already: they are what the box held before this run.
    const Value letters = mailboxOf(context, character.uid).ensureArray("mail");
    for (const Value& letter : welcome["letters"].elements()) {
        const Value copy = letter.clone();
        copy.set("time", Value::date(context.nowMs()));
        letters.push(copy);
    }
}

// The box is filled in the veteran's setup step; the five operations work on whatever the box
// holds by then.
const Feature kMail = Feature("mail")
                          .operation("user.get_msg", listMail)
                          .operation("user.send_msg", sendLetter)
                          .operation("user.del_msg", deleteLetter)
                          .operation("user.read_msg", markRead)
                          .operation("user.get_gift_msg", claimGift)
                          .veteran(Step::other, fillVeteranBox);

}  // namespace
}  // namespace standin
