#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/chat.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

constexpr int kTooSoon = 73901;
constexpr int kTooLong = 73902;
constexpr int kNoPartner = 73903;
constexpr int kNotInGuild = 73904;
constexpr int kBlackListed = 73905;

Value chatConfig(Request& request) {
    return request.table("system_simple")["chat"];
}

/// The text of a line, refused when it is empty, too long, or comes before the channel's interval has passed.
std::string checkedText(Request& request, std::string_view method) {
    const Value config = chatConfig(request);
    const std::string text = request.textParam("s");
    require(!text.empty());
    require(int(toUtf16(text).size()) <= config["max_word"].integer(), kTooLong);
    const Value& sent = request.caller().hidden["chat_sent"];
    const double last = sent[method].number();
    require(last == 0 || request.nowMs() - last > config["interval"].number() * 1000, kTooSoon);
    if (!sent.isObject()) request.caller().hidden.set("chat_sent", Value::object());
    request.caller().hidden["chat_sent"].set(method, request.nowMs());
    return text;
}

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
    const double extra = vipLevel > 0 ? request.table("vip")[numberToText(vipLevel)]["close_sever_talk"].number() : 0;
    const double freeLeft = config["free_count"].number() + extra - used[0].number();
    double count = used[0].number();
    double askNoMore = used[1].number();
    if (freeLeft > 0) {
        count += 1;
    } else {
        payCoin(request, request.caller(), cutToInt(config["waste_coin"].number()));
    }
    if (request.params()["hint"].integer() == 1) askNoMore = 1;
    record[Record::records].set(Record::chat_free_count, Value::array({count, askNoMore}));
    Chat::push(lineFrom(request, "chat_all_zone", text));
    const Value reply = request.fields({Record::coin, Record::vip_lv, Record::vip_exp});
    reply.set(Record::chat_free_count, record[Record::records][Record::chat_free_count]);
    return reply;
}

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
    require(!blocks(target->record[Record::chat_black], request.caller().uid), kBlackListed);
    const std::string text = checkedText(request, "chat_private");
    const Value line = lineFrom(request, "chat_private", text);
    line.set("tuid", target->uid);
    line.set("tzone", target->zone);
    line.set("tname", target->record["name"]);
    line.set("tvip_lv", target->record[Record::vip_lv].number());
    // The receiver's hub shows a dot until the private tab has been read.
    target->record[Record::attrs].set(Record::chat_private, 1);
    Chat::push(line);
    return Value::object();
}

Value chatGuild(Request& request) {
    const std::string guild = Chat::guildOf(request.caller());
    require(!guild.empty(), kNotInGuild);
    Chat::push(lineFrom(request, "chat_guild", checkedText(request, "chat_guild")), guild);
    return Value::object();
}

Value chatRecord(Request& request) {
    const Character& caller = request.caller();
    // Reading the private lines clears the hub's dot.
    request.player()[Record::attrs].set(Record::chat_private, 0);
    return Value::object({{"record", Chat::history(caller.uid, caller.zone, Chat::guildOf(caller))}});
}

const Feature kChat = Feature("chat")
                          .operation("user.chat_record", chatRecord)
                          .operation("user.chat_zone", chatZone)
                          .operation("user.chat_all_zone", chatAllZone)
                          .operation("user.chat_private", chatPrivate)
                          .operation("user.chat_guild", chatGuild);

}  // namespace

std::string Chat::guildOf(const Character& character) {
    const Value guild = character.record[PlayerRecord::attrs][PlayerRecord::association_id];
    return guild.truthy() ? concat("guild ", guild.text()) : concat("alone ", character.uid);
}

}  // namespace standin
