/*
 * Builds the rows of the task list and judges their progress and whether they can be claimed.
 * taskRows() joins the configured tasks, the VIP and daily gifts and the two top-up rows; for a
 * configured task, configuredRows() finds the current tier and has checkTask() measure it. The
 * outcome travels in the row's "taskResult", which isClaimable() reads later, except for the
 * top-up gift, which it judges from the money itself. claimableTasks() runs the same path and
 * counts the rows that pass. Everything is computed afresh from the TaskContext, so a stale
 * context gives stale rows.
 */
#include "rules/tasks.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/top_up_events.h"

namespace Rules {
namespace {

using namespace PlayerRecord;

// Stands in for the rank of a player whose record has none. Ranks are better when lower, so it
// fails any need below this number.
constexpr double kUnranked = 99999;
constexpr int kPayGiftFirstNeed = 0;
constexpr int kPayGiftGift = 1;
constexpr int kPayGiftLaterNeed = 2;
constexpr int kVipText = 70002;
constexpr int kEverydayText = 20155;
constexpr int kFirstPayGiftText = 20252;
constexpr int kLaterPayGiftText = 20428;

/// Heroes, souls and books are offered from a level of their own.
constexpr std::string_view kLevelledDailyKinds[] = {"avatar_soul", "equip_soul", "culture_book"};

/// Types listed only between their "begin_time" and "end_time".
bool isWindowed(std::string_view type) {
    return type == "time_pay_loop" || type == "have_avatar" || type == "time_login" || type == "time_consumecoin";
}

double tenths(double money) {
    return roundHalfUp(money * 10);
}

int battleNumber(std::string_view battleId) {
    return cutToInt(textToNumber(field(battleId, "_", 1)));
}

TaskProgress reached(double curr, double need, bool ok) {
    return {.curr = curr, .need = need, .ok = ok};
}

TaskProgress atLeast(double curr, double need) {
    return reached(curr, need, curr >= need);
}

// Fractions are cut on both sides before comparing: 4.9 does not reach 5, while 5.2 reaches 5.9.
// The progress returned still holds the uncut numbers.
TaskProgress atLeastWhole(double curr, double need) {
    return reached(curr, need, std::trunc(curr) >= std::trunc(need));
}

/// A one-key gift object, of its last key should it have several.
Value oneKeyGift(const Value& gift) {
    const auto members = gift.members();
    if (members.empty()) return Value::object();
    return Value::object({{members.back().first, members.back().second}});
}

// Must pick the same key as oneKeyGift(), so that the level check in isDailyOffered() judges the
// gift that the row shows.
std::string lastKindOf(const Value& gift) {
    const auto members = gift.members();
    return members.empty() ? std::string() : members.back().first;
}

bool isDailyOffered(const TaskContext& context, const Value& gift) {
    const std::string kind = lastKindOf(gift);
    if (std::ranges::find(kLevelledDailyKinds, kind) == std::end(kLevelledDailyKinds)) return true;
    // The entry "start_lv" maps a kind to its first level: with 20 there, a player of level 19 is
    // not offered the gift and one of level 20 is.
    return context.player[lv].integer() >= context.tables.simple("everyday_gifts")["start_lv"][kind].integer();
}

std::vector<Value> vipRows(const TaskContext& context) {
    std::vector<Value> rows;
    const int level = context.player[vip_lv].integer();
    if (level <= 0) return rows;
    // Holds the positions of the gifts already claimed, counted within the "gift" list of the
    // level's row.
    const Value claimed = context.player[records][vip_gift];
    int index = 0;
    for (const Value& gift : context.tables.vipRow(level)["gift"].elements()) {
        if (claimed.indexOf(index) < 0) {
            rows.push_back(Value::object({{"id", concat(kVipRow, index)},
                                          {"gift", oneKeyGift(gift)},
                                          {"need", 0},
                                          {"info", kVipText},
                                          {"vip_lv", level},
                                          {"taskResult", 1}}));
        }
        // Claimed gifts advance the index too, because the row id carries the gift's position in
        // the table. With three gifts and position 1 claimed, the rows are "_$vip$_0" and
        // "_$vip$_2"; giftIndexOf() reads that number back.
        ++index;
    }
    return rows;
}

std::vector<Value> dailyRows(const TaskContext& context) {
    std::vector<Value> rows;
    const Value claimed = context.player[records][everyday_gift];
    int index = 0;
    for (const Value& gift : context.tables.table("everyday_gift").elements()) {
        if (claimed.indexOf(index) < 0 && isDailyOffered(context, gift)) {
            rows.push_back(Value::object({{"id", concat(kEverydayRow, index)},
                                          {"gift", oneKeyGift(gift)},
                                          {"need", 0},
                                          {"info", kEverydayText},
                                          {"taskResult", 1}}));
        }
        // Counts gifts that are claimed or not yet offered as well, so that an id keeps pointing
        // at the same table entry whatever the player's level.
        ++index;
    }
    return rows;
}

/// The tier index of a type that the record lists, or of "time_pay_loop", which has no tiers of its own.
std::optional<int> tierOf(const TaskContext& context, std::string_view type) {
    if (type == "time_pay_loop") return 0;
    const Value tier = context.player[task][type];
    // A type missing from the player's "task" record has no current tier, and configuredRows()
    // then lists no row for it.
    if (!tier.exists()) return std::nullopt;
    return tier.integer();
}

bool isWithinWindow(const TaskContext& context, const Value& entry) {
    // The start belongs to the window and the end does not. Dates are in milliseconds, so a window
    // from 5000 to 9000 is open from second 5 until just before second 9.
    return secondsOf(entry["begin_time"]) <= context.nowS && context.nowS < secondsOf(entry["end_time"]);
}

/// Configured rows, the "pay" row apart, each with its progress.
void configuredRows(const TaskContext& context, bool guide, std::vector<Value>& rows, Value& payRow) {
    const int level = context.player[lv].integer();
    for (const auto& [type, entry] : context.tables.table("task").members()) {
        const int needLevel = cutToInt(entry["need_lv"].numberOr(0));
        // The "pay" row is kept below its level. isClaimable() holds the claim back instead, by
        // the "lvMax" set here.
        if (level < needLevel && type != "pay") continue;
        const std::optional<int> tier = tierOf(context, type);
        // A tier past the last one yields no row: with three tiers in "content", 0 to 2 are listed
        // and 3 is not. The check must come before `content` is indexed by the tier.
        if (!tier || *tier >= entry["content"].size() || *tier < 0) continue;
        if (type == "time_pay") continue;
        if (isWindowed(type) && !isWithinWindow(context, entry)) continue;
        const Value content = entry["content"][*tier];
        const Value row = Value::object({{"id", type},
                                         {"gift", content["gift"]},
                                         {"need", content["need"]},
                                         {"taskcode", *tier},
                                         {"info", entry["info"]},
                                         {"index", entry["index"]},
                                         {"data_base", entry},
                                         {"lvMax", needLevel}});
        if (guide && type == "login_total") row.set("index", -2);
        if (guide && type == "login_catena") row.set("index", -1);
        const std::optional<TaskProgress> progress = checkTask(context, type, content["need"], entry);
        // A type that the table configures but checkTask() does not know is left out of the list.
        if (!progress) continue;
        if (type == "have_avatar") row.set("task_more_base", progress->perHero);
        row.set("taskResult", progress->ok ? 1 : 0);
        if (type == "pay") {
            // Kept out of `rows`, and so out of the sort, because taskRows() gives it a fixed
            // place and drops it while a guide runs.
            payRow = row;
        } else {
            rows.push_back(row);
        }
    }
    // Reached tasks come first, then lower "index" before higher, with a missing index counted as
    // 0. Being stable, the sort leaves ties in the table's order.
    std::ranges::stable_sort(rows, [](const Value& a, const Value& b) {
        if (a["taskResult"].number() != b["taskResult"].number())
            return a["taskResult"].number() > b["taskResult"].number();
        return a["index"].numberOr(0) < b["index"].numberOr(0);
    });
}

}  // namespace

// A surplus of one hero can make up for another that is missing. If the needs are two of "a1" and
// one of "b2", and the owned keys are "a1_x", "a1_y" and "a1_z", then need is 3 and curr is 3,
// although "b2" stays at 0 in `cfg`.
HeroCollection heroCollection(const Value& needs, const Value& avatars) {
    HeroCollection collection{.cfg = Value::array()};
    for (const auto& [aid, count] : needs.members()) {
        collection.cfg.push(Value::object({{"aid", aid}, {"need", count}, {"curr", 0}}));
        collection.need += count.integer();
    }
    for (const auto& [owned, record] : avatars.members()) {
        for (const Value& wanted : collection.cfg.elements()) {
            if (!contains(owned, wanted["aid"].text())) continue;
            // This relies on `wanted` being a handle to the element inside `cfg`: the count set
            // here is what the caller finds in the list.
            wanted.set("curr", wanted["curr"].integer() + 1);
            ++collection.curr;
        }
    }
    return collection;
}

std::optional<TaskProgress> checkTask(const TaskContext& context, std::string_view type, const Value& need,
                                      const Value& entry) {
    const Value& player = context.player;
    const Value attr = player[attrs];
    const double needed = need.number();
    // A counter that the record does not hold yet reads as 0, so a new player gets a progress of
    // nothing rather than no progress.
    const auto counter = [&attr](std::string_view key) { return attr[key].numberOr(0); };

    if (type == "login_total") return atLeast(counter(login_total), needed);
    if (type == "login_catena") return atLeast(player[catena].numberOr(0), needed);
    if (type == "wager_coin") return atLeast(counter(wager_coin), needed);
    if (type == "wager_score") return atLeast(counter(wager_score), needed);
    if (type == "pass_map_main" || type == "pass_map_main_hard") {
        const Value at = player[type == "pass_map_main" ? cid : hid];
        // The comparison is strict: the battle noted in the record must lie beyond the one asked
        // for. With a need of battle 5, a record at 5 is not enough and one at 6 is. Progress is
        // shown as 0 or 1 of 1, not as battle numbers.
        const bool ok = battleNumber(at.text()) > battleNumber(need.text());
        return reached(ok ? 1 : 0, 1, ok);
    }
    if (type == "pass_map_ploy") {
        const Value cleared = player[ploy_cids][need.text()];
        const int combats = context.tables.table("battle_ploy")[need.text()]["combat"].integer();
        // The exists() test keeps a map with no entry in the record from passing when its "combat"
        // count reads 0.
        const bool ok = cleared.exists() && cleared.size() >= combats;
        return reached(ok ? 1 : 0, 1, ok);
    }
    if (type == "pay") return atLeast(counter(pay_money), needed);
    if (type == "level_up") return atLeast(player[lv].numberOr(0), needed);
    if (type == "friend_num") return atLeast(context.friends, needed);
    if (type == "pvp_count") return atLeast(counter(pvp_count), needed);
    if (type == "pvp_sucess_count") return atLeast(counter(pvp_sucess_count), needed);
    if (type == "pvp_rank") {
        const double rank = attr[pvp_rank].numberOr(kUnranked);
        // Reversed against the other types: rank 80 meets a need of 100 and rank 120 does not.
        return reached(rank, needed, rank <= needed);
    }
    if (type == "time_pay") {
        // The timed top-up's own tab and its claim go by this rule too: money of another window counts as none.
        const TimePayProgress paid = timePayProgress(entry, need, attr, context.nowS * 1000);
        return reached(paid.curr, paid.need, paid.ok);
    }
    // Both numbers of this progress are in tenths: a need of 10 is returned as 100, and 9.96 paid
    // counts as 100 and reaches it.
    if (type == "time_pay_loop") return atLeastWhole(tenths(attr[time_pay_loop]["money"].numberOr(0)), tenths(needed));
    if (type == "coin_wash_count") return atLeast(player[records][coin_wash_count].numberOr(0), needed);
    if (type == "have_avatar") {
        const HeroCollection heroes = heroCollection(need, player[avatars]);
        const bool inWindow =
            secondsOf(entry["begin_time"]) < context.nowS && context.nowS <= secondsOf(entry["end_time"]);
        // Enough heroes do not suffice by themselves: outside the window `ok` stays false, even
        // for a caller that has not checked the window first.
        TaskProgress progress = reached(heroes.curr, heroes.need, inWindow && heroes.curr >= heroes.need);
        progress.perHero = heroes.cfg;
        return progress;
    }
    if (type == "hero_score") return atLeastWhole(context.heroScore, needed);
    if (type == "time_login") return atLeastWhole(attr[time_login]["days"].numberOr(0), needed);
    if (type == "server_pvp_task") return atLeastWhole(player[records][server_pvp_num].numberOr(0), needed);
    if (type == "time_consumecoin")
        return atLeastWhole(context.coinSpent.value_or(attr[time_consumecoin]["num"].numberOr(0)), needed);
    return std::nullopt;
}

double payGiftNeed(const Tables& tables, const Value& player) {
    const Value payGift = tables.simple("pay_gift");
    const bool first = player[attrs][pay_gift_count].numberOr(0) <= 0;
    // The list holds the first need, the gift and the later need, in that order, so a claim count
    // of 0 reads position 0 and a higher one reads position 2.
    return payGift[first ? kPayGiftFirstNeed : kPayGiftLaterNeed].number();
}

std::vector<Value> taskRows(const TaskContext& context, bool guide) {
    std::vector<Value> configured;
    Value payRow;
    configuredRows(context, guide, configured, payRow);
    const std::vector<Value> vip = vipRows(context), daily = dailyRows(context);

    std::vector<Value> rows;
    const auto append = [&rows](auto first, auto last) { rows.insert(rows.end(), first, last); };
    if (guide) {
        // The limit keeps the split inside the list: with one configured row it lies at the end,
        // and the second part is empty.
        const auto split = configured.begin() + std::min<std::ptrdiff_t>(2, std::ssize(configured));
        append(configured.begin(), split);
        append(vip.begin(), vip.end());
        append(daily.begin(), daily.end());
        append(split, configured.end());
        return rows;
    }
    const Value payGift = context.tables.simple("pay_gift");
    // With fewer than two elements the list lacks the first need or the gift, so no row is shown.
    if (payGift.size() >= 2) {
        const bool first = context.player[attrs][pay_gift_count].numberOr(0) <= 0;
        rows.push_back(Value::object({{"id", kPayGiftRow},
                                      {"gift", payGift[kPayGiftGift]},
                                      {"need", payGiftNeed(context.tables, context.player)},
                                      {"info", first ? kFirstPayGiftText : kLaterPayGiftText},
                                      {"taskResult", 0}}));
    }
    // Absent if the "pay" type was left out above, for instance after its last tier.
    if (payRow.exists()) rows.push_back(payRow);
    append(vip.begin(), vip.end());
    append(daily.begin(), daily.end());
    append(configured.begin(), configured.end());
    return rows;
}

bool isClaimable(const TaskContext& context, const Value& row) {
    const std::string id = row["id"].text();
    // Must come before the "taskResult" test, which would turn this row down because its result is
    // fixed at 0.
    if (id == kPayGiftRow) {
        const double mine = Tools::toInt(context.player[attrs][pay_gift].numberOr(0) * 10);
        // Money and need are both taken in whole tenths, and further digits of the need are
        // dropped: 4.56 asks for 45 tenths.
        return mine >= std::trunc(row["need"].number() * 10);
    }
    if (row["taskResult"].integer() != 1) return false;
    // A "pay" row can be reached and still be locked: with "lvMax" 10 and a player of level 8 the
    // answer is false. Other configured rows were already held to their level when the list was
    // built.
    return id != "pay" || context.player[lv].integer() >= row["lvMax"].integer();
}

int claimableTasks(const TaskContext& context) {
    // Uses the list without a guide, so both top-up rows count towards the number.
    const std::vector<Value> rows = taskRows(context);
    return static_cast<int>(std::ranges::count_if(rows, [&](const Value& row) { return isClaimable(context, row); }));
}

int giftIndexOf(std::string_view rowId) {
    // The search runs from the end because the row prefixes themselves begin with "_": in
    // "_$vip$_2" the last one stands right before the 2.
    const std::size_t last = rowId.rfind('_');
    if (last == std::string_view::npos) return 0;
    return cutToInt(textToNumber(rowId.substr(last + 1)));
}

}  // namespace Rules
