// The task list's operations, and the task counters. Every feature whose operations advance a task calls these, so
// that what counts is decided here.

#include "server/features/tasks.h"

#include "core/numbers.h"
#include "rules/heroes/hero.h"
#include "rules/player_record.h"
#include "rules/tables.h"
#include "rules/tasks.h"
#include "server/feature.h"
#include "server/features/activities.h"
#include "server/features/economy.h"
#include "server/features/top_ups.h"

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

namespace standin {
namespace {

using namespace PlayerRecord;

Rules::TaskContext taskContext(Request& request) {
    const Value friends = request.caller().hidden["friends"];
    return {.tables = tablesOf(request),
            .player = request.player(),
            .nowS = nowSeconds(request),
            .friends = friends.isObject() ? static_cast<int>(friends.keys().size()) : 0,
            .heroScore = request.caller().hidden["hero_score"].number(),
            .coinSpent = request.caller().hidden[time_consumecoin]["num"].numberOr(0)};
}

/// The stars of every hero owned: what the hero-score tasks count.
double heroScore(Request& request) {
    double score = 0;
    for (const auto& [key, record] : request.player()[avatars].members()) {
        score += Hero(heroTablesOf(request), key, record).getStar();
    }
    return score;
}

Value taskInfo(Request& request) {
    const double score = heroScore(request);
    request.caller().hidden.set("hero_score", score);
    return Value::object(
        {{"hero_score", score},
         {std::string(time_consumecoin), request.caller().hidden[time_consumecoin].orElse(Value::object())}});
}

Value taskDone(Request& request) {
    const std::string type = request.textParam("task_key");
    // The time-limited top-up's tiers are claimed in order, at its own tab.
    if (type == "time_pay") return claimTimePayTier(request);
    const Value entry = request.table("task")[type];
    require(entry.exists());
    const Value player = request.player();
    require(player[lv].integer() >= cutToInt(entry["need_lv"].number()), Code::kLevelTooLow);
    const bool loop = type == "time_pay_loop";
    const int tier = loop ? 0 : player[task][type].integer();
    require(loop || player[task].has(type), Code::kNotOpen);
    require(tier == request.intParam("task_code", 0) && tier < entry["content"].size(), Code::kAlreadyDone);
    const Value content = entry["content"][tier];
    const Rules::TaskContext context = taskContext(request);
    const auto progress = Rules::checkTask(context, type, content["need"], entry);
    require(progress && progress->ok, Code::kNotOpen);
    const Value given = grantGift(request, content["gift"]);
    if (loop) {
        // Each gift of the loop uses up the money that it needed.
        player[attrs].ensureObject(time_pay_loop).add("money", -content["need"].number());
    } else {
        player[task].set(type, tier + 1);
    }
    return claimReply(request, given);
}

const Feature kTasks = Feature("tasks").operation("user.task_info", taskInfo).operation("user.task_done", taskDone);

}  // namespace
}  // namespace standin
