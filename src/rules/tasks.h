#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/tables.h"

/// The tasks and gifts of the task list: the progress of a task's tier, the rows that the list shows and what of them
/// can be claimed now. Client and server judge a claim by the same rules.
namespace Rules {

/// What the rules read beyond the tables and the record. `nowS` is the server clock in seconds.
struct TaskContext {
    Tables tables;
    Value player;
    double nowS = 0;
    /// The length of the friend list last loaded.
    int friends = 0;
    /// The player's "hero_score", which only "user.task_info" tells.
    double heroScore = 0;
    /// The coin spent within the window of "time_consumecoin", which only "user.task_info" tells; the record's
    /// "attrs" then need not hold it.
    std::optional<double> coinSpent;
};

/// A tier's progress: what is shown, what is needed and whether it is reached. "have_avatar" adds the count per hero.
struct TaskProgress {
    double curr = 0;
    double need = 0;
    bool ok = false;
    Value perHero;
};

/// Owned heroes counted against a map of hero ids to counts. A hero counts for every id that occurs in its key, and
/// only the totals are compared.
struct HeroCollection {
    int need = 0;
    int curr = 0;
    /// [{"aid", "need", "curr"}] in the map's order.
    Value cfg;
};
HeroCollection heroCollection(const Value& needs, const Value& avatars);

/// The progress of the current tier of a task type, whose tier asks for `need`; `entry` is the type's row of the
/// "task" table. Nothing for a type that the rules do not know.
std::optional<TaskProgress> checkTask(const TaskContext& context, std::string_view type, const Value& need,
                                      const Value& entry);

/// The rows of the task list, in the list's order. Each holds "id", "gift", "need", "info" (a message id),
/// "taskResult", and on configured rows "taskcode", "index", "data_base" and "lvMax"; VIP rows hold "vip_lv".
/// While a guide runs, the two logins come first and neither top-up row is listed.
std::vector<Value> taskRows(const TaskContext& context, bool guide = false);

/// Whether the row's reward can be claimed now, by the row's own conditions: its level, its tier and, for the top-up
/// gift, the money that its next gift needs.
bool isClaimable(const TaskContext& context, const Value& row);

/// The top-up gift row's need: the first need until the first gift is claimed, then that of every later gift.
double payGiftNeed(const Tables& tables, const Value& player);

/// How many of the rows can be claimed now: the task badge.
int claimableTasks(const TaskContext& context);

/// The index after the last "_" of a row id such as "_$vip$_2"; 0 for none.
int giftIndexOf(std::string_view rowId);

inline constexpr std::string_view kVipRow = "_$vip$_";
inline constexpr std::string_view kEverydayRow = "_$everyday$_";
inline constexpr std::string_view kPayGiftRow = "_$paygift$_";

}  // namespace Rules
