#include "server/features/mail.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/population.h"

namespace standin {
namespace {

constexpr int kKeptAKind = 50;
constexpr int kAttackerWon = 72316;
constexpr int kAttackerBeaten = 72317;
constexpr int kYouWon = 72318;
constexpr int kYouLost = 72319;

}  // namespace

Value mailboxOf(Context& context, std::string_view uid) {
    return context.shared(concat("mail/", uid));
}

void deliver(Context& context, std::string_view uid, std::string_view kind, const Value& message, bool isNews) {
    const Value box = mailboxOf(context, uid);
    const Value messages = box.ensureArray(kind);
    messages.push(message);
    while (messages.size() > kKeptAKind) messages.removeAt(0);
    if (isNews) box.add("unread", 1);
}

void giveGift(Context& context, std::string_view uid, int headline, const Value& headlineData, const Value& award) {
    const Character* owner = context.character(uid);
    if (!owner || isSimulated(*owner)) return;
    const Value gifts = mailboxOf(context, uid).ensureObject("gifts");
    // The box lists gifts by key as numbers, the newest first.
    double last = 0;
    for (const auto& [key, gift] : gifts.members()) last = std::max(last, textToNumber(key));
    gifts.set(concat(last + 1), Value::object({{"status", 0},
                                               {"info_type", headline},
                                               {"info_data", headlineData.clone()},
                                               {"gift_dict", award.clone()},
                                               {"time", context.now()}}));
}

void tellOfAttack(Request& request, const Character& defender, const Value& reply, bool attackerWon) {
    const Value data = Value::object({{"name", request.player()["name"]},
                                      {"uid", request.caller().uid},
                                      {"rank", defender.record[PlayerRecord::records][PlayerRecord::current_rank]},
                                      {"cpb_id", reply["cpb_id"]}});
    deliver(request, defender.uid, "pvp",
            Value::object(
                {{"time", request.now()}, {"mtype", attackerWon ? kAttackerWon : kAttackerBeaten}, {"data", data}}));
}

void noteOwnAttack(Request& request, const std::string& rivalName, const Value& reply, bool won) {
    const Value data = Value::object({{"name", rivalName},
                                      {"rank", request.player()[PlayerRecord::records][PlayerRecord::current_rank]},
                                      {"cpb_id", reply["cpb_id"]}});
    deliver(request, request.caller().uid, "pvp",
            Value::object({{"time", request.now()}, {"mtype", won ? kYouWon : kYouLost}, {"data", data}}), false);
}

}  // namespace standin
