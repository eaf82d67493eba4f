/*
 * Carries chat lines between players: to a zone, to all zones, to one person or to a guild, and
 * keeps each player's black list. A sending operation passes its text through one check of length
 * and pace, wraps it in a common line record and hands it to Chat::push; Chat::history later gives
 * the lines back under the caller's uid, zone and guild key. Simulated people talk by performing
 * the same operations, so they meet the same checks as real players.
 */
#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/chat.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guild_common.h"
#include "server/features/population.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

constexpr int kTooSoon = 73901;
constexpr int kTooLong = 73902;
// Also the answer when the caller names himself, or when the zone sent along is not that of the
// person found.
constexpr int kNoPartner = 73903;
constexpr int kNotInGuild = 73904;
// The receiver has the caller on his black list; the caller's own list is not looked at when he
// writes.
constexpr int kBlackListed = 73905;

Value chatConfig(Request& request) {
    return request.table("system_simple")["chat"];
}

/// The text of a line, refused when it is empty, too long, or comes before the channel's interval has passed.
std::string checkedText(Request& request, std::string_view method) {
    const Value config = chatConfig(request);
    // Lengths are counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two against max_word.
    const std::string text = request.textParam("s");
    require(!text.empty());
    require(int(toUtf16(text).size()) <= config["max_word"].integer(), kTooLong);
    // Times are kept for each sender and channel, so a line to the zone does not delay a private
    // one.
    const Value sent = request.shared(concat("chat_sent/", request.caller().uid));
    const double last = sent[method].numberOr(0);
    // Zero means that nothing was sent on this channel yet. The wait must be exceeded, not just
    // reached: with an interval of 10, a line sent at 50000 ms holds back the next one at 60000
    // and lets it through at 60001.
    require(last == 0 || request.nowMs() - last > config["interval"].number() * 1000, kTooSoon);
    // Stamped only after every check above has passed, so a line refused here does not restart the
    // wait.
    sent.set(method, request.nowMs());
    return text;
}

// Builds the record that all channels share; "method" tells the client which one it belongs to,
// and "t" is in whole seconds, so 12999 ms becomes 12. The name, VIP level and guild name are
// those at the time of sending.
Value lineFrom(Request& request, std::string_view method, const std::string& text) {
    const Value& record = request.player();
    return Value::object({{"method", method},
                          {"uid", request.caller().uid},
                          {"zone", request.caller().zone},
                          {"name", record["name"]},
                          {"vip_lv", record[Record::vip_lv].number()},
                          {"guild_name", record[Record::attrs]["association_name"].orElse("")},
                          {"s", text},
                          {"t", std::floor(request.nowMs() / 1000)}});
}

Value chatZone(Request& request) {
    // The check runs while the argument is being built, so a refused text never reaches the push.
    Chat::push(lineFrom(request, "chat_zone", checkedText(request, "chat_zone")));
    return Value::object();
}

/// A line to every zone: free while the day's free lines last, then for coin.
Value chatAllZone(Request& request) {
    const Value config = chatConfig(request);
    const std::string text = checkedText(request, "chat_all_zone");
    const Value& record = request.player();
    const Value used = record[Record::records][Record::chat_free_count];
    const double vipLevel = record[Record::vip_lv].number();
    // A level without the privilege has no extra lines, as the client counts it.
    const double extra =
        vipLevel > 0 ? request.table("vip")[numberToText(vipLevel)]["close_sever_talk"].numberOr(0) : 0;
    // With a free_count of 3, 2 extra lines and 4 used, one is left: this line is free and the
    // count becomes 5. The next finds none left and costs waste_coin, while the count stays at 5.
    const double freeLeft = config["free_count"].number() + extra - used[0].numberOr(0);
    double count = used[0].numberOr(0);
    double askNoMore = used[1].numberOr(0);
    if (freeLeft > 0) {
        count += 1;
    } else {
        payCoin(request, request.caller(), cutToInt(config["waste_coin"].number()));
    }
    // The client's tick is only ever added here: a line sent without "hint" leaves an earlier one
    // standing.
    if (request.params()["hint"].integer() == 1) askNoMore = 1;
    record[Record::records].set(Record::chat_free_count, Value::array({count, askNoMore}));
    Chat::push(lineFrom(request, "chat_all_zone", text));
    const Value reply = request.fields({Record::coin, Record::vip_lv, Record::vip_exp});
    // The counter lies inside the player's records rather than at the top level, so it is put into
    // the reply separately.
    reply.set(Record::chat_free_count, record[Record::records][Record::chat_free_count]);
    return reply;
}

/// The free lines are the day's: a new day gives them back, and the box not to be asked again stays as it was.
void giveBackTheFreeLines(Context&, Character& character) {
    const Value records = character.record[Record::records];
    const Value used = records[Record::chat_free_count];
    // Slot 0 counts the lines used and slot 1 holds the tick: [5, 1] becomes [0, 1].
    records.set(Record::chat_free_count, Value::array({0, used[1].numberOr(0)}));
}

// Compares uids alone; the zone kept in an entry plays no part.
bool blocks(const Value& blackList, const std::string& uid) {
    for (const Value& entry : blackList.elements()) {
        if (sameId(entry["uid"], uid)) return true;
    }
    return false;
}

Value chatPrivate(Request& request) {
    const std::string targetUid = request.textParam("tuid");
    require(targetUid != request.caller().uid, kNoPartner);
    Character* target = request.character(targetUid);
    require(target != nullptr && sameId(request.params()["tzone"], target->zone), kNoPartner);
    // Comes before the text is checked, so a line that the receiver blocks does not start the
    // sender's wait.
    require(!blocks(target->record[Record::chat_black], request.caller().uid), kBlackListed);
    const std::string text = checkedText(request, "chat_private");
    const Value line = lineFrom(request, "chat_private", text);
    // The receiver's details go into the line itself; answerPrivately relies on "tuid" to tell
    // lines received from lines sent.
    line.set("tuid", target->uid);
    line.set("tzone", target->zone);
    line.set("tname", target->record["name"]);
    line.set("tvip_lv", target->record[Record::vip_lv].number());
    // A receiver away from the chat finds a dot on his hub until he reads the private tab; one who is connected
    // hears the line as it comes, and his room takes the dot away.
    if (!Chat::listening(target->uid, target->zone)) target->record[Record::attrs].set(Record::chat_private, 1);
    Chat::push(line);
    return Value::object();
}

/// Who hears the caller's guild line: the guild's members now, and the caller.
std::set<std::string> guildMembers(Request& request) {
    // The caller goes in first, so he hears his own line even when the guild lists no members;
    // being a set, it holds him once if he is listed too.
    std::set<std::string> members{request.caller().uid};
    for (const std::string& uid : guild_common::guildOfCaller(request)["members"].keys()) members.insert(uid);
    return members;
}

Value chatGuild(Request& request) {
    const std::string guild = Chat::guildOf(request.caller());
    require(!guild.empty(), kNotInGuild);
    Chat::push(lineFrom(request, "chat_guild", checkedText(request, "chat_guild")), guild, guildMembers(request));
    return Value::object();
}

// Takes a snapshot for the black list: name, level and leader stay as they were when the person
// was added.
Value blackListEntry(Request& request, const std::string& uid) {
    const std::optional<Person> person = request.person(uid);
    require(person.has_value(), kNoPartner);
    // A hero's key is its id and the number of the copy.
    const std::string leaderKey = person->heroes[0][0].text();
    // A key such as "1021|2" gives "1021"; one without a bar is kept whole.
    const std::string leader = leaderKey.substr(0, leaderKey.find('|'));
    return Value::object({{"uid", person->uid},
                          {"zone", person->zone},
                          {"name", person->name},
                          {"lv", person->lv},
                          {"vip_lv", person->vipLv},
                          {"leader_id", leader}});
}

Value chatBlackAdd(Request& request) {
    const std::string uid = request.textParam("buid");
    require(uid != request.caller().uid, kNoPartner);
    const Value entry = blackListEntry(request, uid);
    // The zone sent by the client must be the one found for that person, since chatBlackRemove
    // later matches on the stored zone as well.
    require(sameId(request.params()["bzone"], entry["zone"].text()), kNoPartner);
    Value list = request.player()[Record::chat_black];
    // Someone who has never blocked anybody may have no list yet, so the first addition creates
    // it.
    if (!list.isArray()) {
        list = Value::array();
        request.player().set(Record::chat_black, list);
    }
    for (const Value& old : list.elements()) require(!(sameId(old["uid"], uid)), Code::kAlreadyDone);
    list.push(entry);
    return request.fields({Record::chat_black});
}

Value chatBlackRemove(Request& request) {
    const std::string uid = request.textParam("buid");
    const Value kept = Value::array();
    for (const Value& old : request.player()[Record::chat_black].elements()) {
        // An entry goes only if both uid and zone match. When none does, the list stays the same
        // and the call still succeeds.
        if (!(sameId(old["uid"], uid) && sameId(request.params()["bzone"], old["zone"].text()))) kept.push(old);
    }
    request.player().set(Record::chat_black, kept);
    return request.fields({Record::chat_black});
}

Value chatBlackInfo(Request& request) {
    return request.player()[Record::chat_black].orElse(Value::array());
}

/// The team of the player behind a chat line.
Value chatInfo(Request& request) {
    Character* other = request.character(request.textParam("tuid"));
    // An unknown uid and a wrong zone get the same refusal.
    require(other != nullptr && sameId(request.params()["tzone"], other->zone), kNoPartner);
    return Value::object(
        {{"data", compactTeam(other->record)}, {"name", other->record["name"]}, {"lv", other->record[Record::lv]}});
}

Value chatRecord(Request& request) {
    const Character& caller = request.caller();
    // Reading the private lines clears the hub's dot.
    request.player()[Record::attrs].set(Record::chat_private, 0);
    return Value::object({{"record", Chat::history(caller.uid, caller.zone, Chat::guildOf(caller))}});
}

/// Something a simulated person says, in the server's language.
std::string phrase(Request& request, std::string_view list) {
    const Value phrases = request.table("_chat_phrases")[list];
    // Refuses a list that is missing or empty, for which the upper bound of the draw below would
    // be -1.
    require(phrases.size() > 0, Code::kNotOpen);
    return phrases[request.dice().between(0, phrases.size() - 1)].text();
}

Value talkInZone(Request& request) {
    return perform(request, "user.chat_zone", Value::object({{"s", phrase(request, "zone")}}));
}

Value talkToAllZones(Request& request) {
    // The hint of 1 sets the actor's tick not to be asked again. Once the free lines are used up,
    // the actor pays coin like anyone else.
    return perform(request, "user.chat_all_zone", Value::object({{"s", phrase(request, "all_zones")}, {"hint", 1}}));
}

/// Writes to the real player of the zone who was here last.
Value writePrivately(Request& request) {
    // Looks through at most 50 people in order of last login and stops at the first who is neither
    // simulated nor the actor.
    for (const Person& other : request.people(request.caller().zone, Ranking::lastLogin, 50)) {
        if (other.simulated || other.uid == request.caller().uid) continue;
        perform(request, "user.chat_private",
                Value::object({{"tuid", other.uid}, {"tzone", other.zone}, {"s", phrase(request, "private")}}));
        return Value::object({{"tuid", other.uid}});
    }
    refuse(Code::kNoSuchPlayer);
}

/// Answers the latest private line that a real player sent the actor.
Value answerPrivately(Request& request) {
    const Character& actor = request.caller();
    const Value lines = Chat::history(actor.uid, actor.zone, Chat::guildOf(actor))["chat_private"];
    // Runs from the end of the history, where the newest lines are, and stops after one answer.
    for (int index = lines.size() - 1; index >= 0; --index) {
        const Value line = lines[index];
        if (!sameId(line["tuid"], actor.uid)) continue;
        const std::optional<Person> sender = request.person(line["uid"].text());
        // Passing over simulated senders keeps two simulated people from answering each other
        // without end.
        if (!sender || sender->simulated) continue;
        perform(request, "user.chat_private",
                Value::object({{"tuid", sender->uid}, {"tzone", sender->zone}, {"s", phrase(request, "answers")}}));
        return Value::object({{"tuid", sender->uid}});
    }
    refuse(Code::kAlreadyDone);
}

// Rates for the acts registered below. Spread evenly over a day, 300 zone lines are one every 288
// seconds and 600 answers one every 144.
constexpr double kZoneLinesADay = 300;
constexpr double kAllZoneLinesADay = 40;
constexpr double kPrivateLinesADay = 4;
constexpr double kAnswersADay = 600;

// The acts reach their operations by name through perform, so a name changed here must be changed
// in those calls too.
const Feature kChat = Feature("chat")
                          .newDay(giveBackTheFreeLines)
                          .act("talk_in_zone", kZoneLinesADay, talkInZone)
                          .act("talk_to_all_zones", kAllZoneLinesADay, talkToAllZones)
                          .act("write_privately", kPrivateLinesADay, writePrivately)
                          .act("answer_privately", kAnswersADay, answerPrivately)
                          .operation("user.chat_record", chatRecord)
                          .operation("user.chat_zone", chatZone)
                          .operation("user.chat_all_zone", chatAllZone)
                          .operation("user.chat_private", chatPrivate)
                          .operation("user.chat_guild", chatGuild)
                          .operation("user.chat_black_add", chatBlackAdd)
                          .operation("user.chat_black_remove", chatBlackRemove)
                          .operation("user.chat_black_info", chatBlackInfo)
                          .operation("user.get_chat_info", chatInfo);

}  // namespace

// The key under which guild lines are both pushed and read back, so the two sides must build it
// alike. The prefixes keep guild ids and uids apart: guild 12 gives "guild 12", while a player 12
// without a guild gets "alone 12", a channel of his own.
std::string Chat::guildOf(const Character& character) {
    const Value guild = character.record[PlayerRecord::attrs][PlayerRecord::association_id];
    return guild.truthy() ? concat("guild ", guild.text()) : concat("alone ", character.uid);
}

}  // namespace standin
