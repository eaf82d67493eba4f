// The task counters. Every feature whose operations advance a task calls these, so that what counts is decided here.

#include "server/features/tasks.h"

#include "rules/player_record.h"
#include "rules/tables.h"

namespace standin::Tasks {
namespace {

using namespace PlayerRecord;

Value attrsOf(Character& character) {
    return character.record[attrs];
}

/// The configured window of a task type, begin included and end excluded.
bool isWithin(const Context& context, std::string_view type) {
    const Value entry = context.table("task")[type];
    return entry.exists() && entry["begin_time"].number() <= context.nowMs() &&
           context.nowMs() < entry["end_time"].number();
}

}  // namespace

void loggedIn(Context& context, Character& character, bool cameYesterday) {
    character.record.set(catena, cameYesterday ? character.record[catena].integer() + 1 : 1);
    attrsOf(character).add(login_total, 1);
    if (isWithin(context, "time_login")) attrsOf(character).ensureObject(time_login).add("days", 1);
}

void foughtInArena(Character& character, bool won) {
    attrsOf(character).add(pvp_count, 1);
    if (won) attrsOf(character).add(pvp_sucess_count, 1);
}

void foughtOnThePeak(Character& character) {
    character.record[records].add(server_pvp_num, 1);
}

void drewForCoin(Character& character, int times) {
    attrsOf(character).add(wager_coin, times);
}

void drewForScore(Character& character, int times) {
    attrsOf(character).add(wager_score, times);
}

void washedWithCoin(Character& character, int times) {
    character.record[records].add(coin_wash_count, times);
}

void toppedUp(Context& context, Character& character, double money) {
    const Value attr = attrsOf(character);
    attr.add(pay_money, money);
    attr.add(pay_gift, money);
    attr.ensureObject(time_pay_loop).add("money", money);
    const Value timed = context.table("task")["time_pay"];
    if (!isWithin(context, "time_pay")) return;
    const Value paid = attr.ensureObject(time_pay);
    // A new window starts the sum again.
    if (paid["time_key"].number() != timed["begin_time"].number()) {
        paid.set("money", 0);
        paid.set("time_key", timed["begin_time"]);
    }
    paid.add("money", money);
}

void spentCoin(Context& context, Character& character, int amount) {
    // Kept apart from the record, which the operations that spend coin do not send: "user.task_info" tells it.
    if (isWithin(context, "time_consumecoin")) character.hidden.ensureObject(time_consumecoin).add("num", amount);
}

}  // namespace standin::Tasks
